// The palette of 256 colour indices, the sixteen named colours, the fill
// state of filled ellipses and the way back from a pixel to its index.
#pragma once

#include <cstdint>

// The components an entry was set with: blue, green, red, then 0.
struct PaletteRecord {
    unsigned char Blue = 0;
    unsigned char Green = 0;
    unsigned char Red = 0;
    unsigned char Zero = 0;
};

// Colours as the surface shows them (red low byte, green, blue).
extern std::uint32_t Palette[256];
extern PaletteRecord PaletteComponents[256];

extern int Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray;
extern int DarkGray, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White;

// Colour index of the box behind text.
extern int TextBackground;
// Colour index of the outline of filled ellipses.
extern int CurrentColor;

void SetPaletteEntry(int index, int factor, int red, int green, int blue);
void LoadDefaultPalette();
void SetFill(int intensity, int fillIndex, int borderIndex);
int PixelColorIndex(int x, int y);
// The lowest index whose displayed colour is c; 255 if none is.
int ColorIndexOf(std::uint32_t c);
