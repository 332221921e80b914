// The text tables baked at build time by BakeGlyphs from the installed
// fonts: the console font's glyph bitmaps and the dialog font's advances.
// Indices are Windows-1252 bytes; a byte the fonts draw nothing for has an
// empty entry.
#pragma once

#include <cstdint>

namespace surface::glyphs {

// Advances are kept in 1/64 pixel, the unit the font engine measures in.
constexpr int Subpixels = 64;

// A length in 1/64 pixel (never negative) rounded to whole pixels, as the
// font engine rounds a text's width.
inline int RoundedPixels(std::int64_t subpixels) {
    return int((subpixels + Subpixels / 2) / Subpixels);
}

// One glyph of the console font. Its pixels form a box of width x height
// whose top-left corner is `left` columns right of the pen position and
// `top` rows below the top of the text cell; row r of the box is the bit
// mask MonoRows[firstRow + r], bit c set for column c.
struct Glyph {
    std::int32_t advance;  // in 1/64 pixel
    std::int8_t left;
    std::int8_t top;
    std::uint8_t width;
    std::uint8_t height;
    std::uint16_t firstRow;
};

extern const Glyph MonoGlyphs[256];
extern const std::uint32_t MonoRows[];
// Height of one line of the console font (the text cell's height).
extern const int MonoLineHeight;

// Advance of each byte in the dialog's label font, in 1/64 pixel.
extern const std::int32_t DialogAdvances[256];
// What the font's kerning adds between two bytes, in 1/64 pixel; sorted by
// (first, second), pairs that add nothing left out.
struct KerningPair {
    unsigned char first;
    unsigned char second;
    std::int16_t delta;
};
extern const KerningPair DialogKerning[];
extern const int DialogKerningCount;
// Height of one line of the dialog's label font.
extern const int DialogLineHeight;

}  // namespace surface::glyphs
