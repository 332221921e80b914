#include "surface/GlyphText.h"

#include "surface/GlyphTable.h"

#include <cstdint>

namespace surface {

namespace {

using glyphs::Glyph;
using glyphs::MonoGlyphs;

// Paints one glyph with its pen position at (penX, cellTop), skipping the
// pixels off the buffer.
void PaintGlyph(const PixelBuffer& buffer, std::int64_t penX, std::int64_t cellTop, const Glyph& g,
                PixelWord pen) {
    const std::int64_t left = penX + g.left;
    if (g.width == 0 || left >= buffer.width || left + g.width <= 0) return;
    for (int r = 0; r < g.height; ++r) {
        const std::int64_t y = cellTop + g.top + r;
        if (y < 0 || y >= buffer.height) continue;
        PixelWord* row = buffer.bits + y * buffer.stride;
        const std::uint32_t mask = glyphs::MonoRows[g.firstRow + r];
        for (int c = 0; c < g.width; ++c) {
            const std::int64_t x = left + c;
            if ((mask >> c & 1u) && x >= 0 && x < buffer.width) row[x] = pen;
        }
    }
}

}  // namespace

int TextWidth(const std::string& text) {
    std::int64_t advance = 0;
    for (unsigned char b : text) advance += MonoGlyphs[b].advance;
    return glyphs::RoundedPixels(advance);
}

int TextHeight() {
    return glyphs::MonoLineHeight;
}

// Each glyph goes to the whole pixel at or left of its pen position; the pen
// moves on by fractional advances, as the font engine placed the glyphs.
void RasterText(const PixelBuffer& buffer, int x, int y, const std::string& text, PixelWord pen) {
    std::int64_t advance = 0;
    for (unsigned char b : text) {
        const Glyph& g = MonoGlyphs[b];
        PaintGlyph(buffer, x + advance / glyphs::Subpixels, y, g, pen);
        advance += g.advance;
    }
}

}  // namespace surface
