#include "console/Palette.h"

#include "console/BaseColors.h"
#include "console/FensterGraf.h"
#include "surface/Surface.h"

#include <cmath>

std::uint32_t Palette[256] = {};
PaletteRecord PaletteComponents[256] = {};

int Black = 0, Blue = 0, Green = 0, Cyan = 0, Red = 0, Magenta = 0, Brown = 0, LightGray = 0;
int DarkGray = 0, LightBlue = 0, LightGreen = 0, LightCyan = 0, LightRed = 0, LightMagenta = 0, Yellow = 0,
    White = 0;

int TextBackground = 0;
int CurrentColor = 0;

// Sets one entry; the displayed colour is read back from the surface, so the
// palette holds what a pixel painted in it reports.
void SetPaletteEntry(int index, int factor, int red, int green, int blue) {
    const std::uint32_t c = std::uint32_t(factor * red) + 256u * std::uint32_t(factor * green) +
                            65536u * std::uint32_t(factor * blue);
    Canvas->SetPixel(0, 0, c);
    Palette[index] = Canvas->Pixel(0, 0);
    PaletteComponents[index].Blue = static_cast<unsigned char>(factor * blue);
    PaletteComponents[index].Green = static_cast<unsigned char>(factor * green);
    PaletteComponents[index].Red = static_cast<unsigned char>(factor * red);
    PaletteComponents[index].Zero = 0;
}

// Fills all 256 entries with the base colours repeated, names them, and
// makes entry 15 pure white.
void LoadDefaultPalette() {
    for (int i = 0; i < 256; ++i) {
        const unsigned char* row = basecolor::Table[i % 16];
        SetPaletteEntry(i, basecolor::Factor, row[0], row[1], row[2]);
    }
    White = basecolor::White;
    Black = basecolor::Black;
    Blue = basecolor::Blue;
    Green = basecolor::Green;
    Cyan = basecolor::Cyan;
    Red = basecolor::Red;
    Magenta = basecolor::Magenta;
    Brown = basecolor::Brown;
    LightGray = basecolor::LightGray;
    DarkGray = basecolor::DarkGray;
    LightBlue = basecolor::LightBlue;
    LightGreen = basecolor::LightGreen;
    LightCyan = basecolor::LightCyan;
    LightRed = basecolor::LightRed;
    LightMagenta = basecolor::LightMagenta;
    Yellow = basecolor::Yellow;
    SetPaletteEntry(basecolor::White, 1, 255, 255, 255);
    TextBackground = White;
}

// Sets the brush to the fill colour dimmed by intensity (255 and more: full).
void SetFill(int intensity, int fillIndex, int borderIndex) {
    // intensity x 1.15 to the nearest integer, where the factor is taken a
    // hair below 1.15, so exact halves (intensity 10, 30, 50 ...) round down.
    double k = double((intensity * 115 + 49) / 100);
    if (k > 255) k = 255;
    const std::uint32_t c = Palette[fillIndex];
    auto scale = [k](std::uint32_t component) {
        const double v = std::nearbyint(double(component) / 255.0 * k);
        return v <= 0 ? 0u : std::uint32_t(v) & 0xFFu;
    };
    const std::uint32_t red = scale(c & 0xFF), green = scale((c >> 8) & 0xFF), blue = scale((c >> 16) & 0xFF);
    Canvas->SetBrushColor(red | (green << 8) | (blue << 16));
    CurrentColor = borderIndex;
}

int ColorIndexOf(std::uint32_t c) {
    for (int i = 0; i < 256; ++i) {
        if (Palette[i] == c) return i;
    }
    return 255;
}

// The lowest index whose displayed colour is the pixel's; 255 if none is.
int PixelColorIndex(int x, int y) {
    return ColorIndexOf(Canvas->Pixel(x, y));
}
