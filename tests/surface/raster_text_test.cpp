// Text of the surface from the baked glyph table: cell size, glyph pixels at
// the cell, pen positions, clipping, and the dialog font's widths.
#include "surface/DialogFont.h"
#include "surface/GlyphText.h"
#include "tests/surface/Picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using surface::RasterText;
using surface::TextHeight;
using surface::TextWidth;

// Every byte with a character: printable ASCII and the code page's upper half.
std::string PrintableBytes() {
    std::string s;
    for (int b = 0x20; b < 0x100; ++b)
        if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) s += char(b);
    return s;
}

TEST(RasterText, CellWidthAndHeight) {
    // What QFontMetrics gives for Liberation Mono at 13 pixels: 7.797
    // pixels a character, the sum rounded to the nearest pixel.
    struct Case {
        std::string text;
        int width;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"M", 8},
        {"MM", 16},
        {"iii", 23},
        {"\xC4\xD6\xDC", 23},
        {"\x80", 8},
        {"0123456789", 78},
        {std::string(8, 'x'), 62},
        {std::string(100, ' '), 780},
    };
    for (const Case& c : cases) EXPECT_EQ(TextWidth(c.text), c.width) << c.text;
    EXPECT_EQ(TextHeight(), 15);
}

TEST(RasterText, EveryCharacterPaintsWithinItsRowOfCells) {
    for (unsigned char b : PrintableBytes()) {
        Picture p(40, 40, Red);
        RasterText(p.Buffer(), 10, 10, std::string(1, char(b)), Black);
        int black = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const surface::PixelWord c = p.At(x, y);
                // Glyph pixels in the pen, everything else as it was.
                ASSERT_TRUE(c == Black || c == Red) << int(b);
                if (c != Black) continue;
                ++black;
                EXPECT_GE(x, 10 - 1) << int(b);
                EXPECT_LT(x, 10 + TextWidth(std::string(1, char(b))) + 1) << int(b);
                // Accents on capitals reach one row above the cell, as in Qt.
                EXPECT_GE(y, 10 - 1) << int(b);
                EXPECT_LT(y, 10 + TextHeight()) << int(b);
            }
        // Space, no-break space and the soft hyphen are blank.
        if (b != ' ' && b != 0xA0 && b != 0xAD) {
            EXPECT_GT(black, 0) << int(b);
        }
    }
}

TEST(RasterText, GlyphShapeAtTheCell) {
    Picture p(30, 30);
    RasterText(p.Buffer(), 5, 7, "T", Black);
    // A bar along the top, a stem down the middle, nothing else.
    int barRow = -1;
    for (int y = 0; y < 30 && barRow < 0; ++y)
        for (int x = 0; x < 30; ++x)
            if (p.Painted(x, y)) barRow = y;
    ASSERT_GE(barRow, 7);
    int barLeft = 30, barRight = -1;
    for (int x = 0; x < 30; ++x)
        if (p.Painted(x, barRow)) barLeft = std::min(barLeft, x), barRight = std::max(barRight, x);
    EXPECT_GE(barRight - barLeft + 1, 5);
    EXPECT_EQ(p.Count(Black) - (barRight - barLeft + 1), 8) << "stem below the bar";
    const int stem = (barLeft + barRight) / 2;
    for (int y = barRow + 1; y < barRow + 9; ++y) {
        EXPECT_TRUE(p.Painted(stem, y)) << y;
        EXPECT_FALSE(p.Painted(stem - 1, y) && p.Painted(stem + 1, y)) << y;
    }
    // The baseline: the stem ends at the cell's row 11 (ascent 11 pixels).
    EXPECT_FALSE(p.Painted(stem, 7 + 11));
    EXPECT_TRUE(p.Painted(stem, 7 + 10));
}

// Glyph k goes to the whole pixel at or left of its fractional pen
// position: 7 + 49/64 pixels per character.
TEST(RasterText, PenPositionsFollowFractionalAdvances) {
    const std::string bars(20, '|');
    Picture one(40, 20), row(200, 20);
    RasterText(one.Buffer(), 3, 2, "|", Black);
    RasterText(row.Buffer(), 3, 2, bars, Black);
    int column = -1;
    for (int x = 0; x < 40 && column < 0; ++x)
        if (one.Painted(x, 8)) column = x;
    ASSERT_GE(column, 0);
    for (int k = 0; k < 20; ++k) {
        const int x = column + k * 499 / 64;
        EXPECT_TRUE(row.Painted(x, 8)) << k;
        EXPECT_FALSE(row.Painted(x - 1, 8)) << k;
        EXPECT_FALSE(row.Painted(x + 1, 8)) << k;
    }
}

TEST(RasterText, BytesWithoutCharacterTakeNoRoom) {
    for (const char* b : {"\x01", "\x09", "\x0A", "\x7F", "\x81", "\x8D", "\x8F", "\x90", "\x9D"}) {
        EXPECT_EQ(TextWidth(std::string("ab") + b + "c"), TextWidth("abc")) << int(b[0]);
        Picture with(60, 20), without(60, 20);
        RasterText(with.Buffer(), 2, 2, std::string("ab") + b + "c", Black);
        RasterText(without.Buffer(), 2, 2, "abc", Black);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x) ASSERT_EQ(with.At(x, y), without.At(x, y)) << int(b[0]);
    }
}

// Text partly off the buffer paints what the same text on a larger buffer
// shows there; text far off paints nothing and writes nowhere.
TEST(RasterText, OffTheBufferIsClipped) {
    const std::string text =
        "\xC4u\xDF"
        "erer Planet, zB. Venus \xC4\xD6\xDC\xDF gjpqy";
    const int o = 300;
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{-37, 3}, {-3, -6}, {20, 12}, {-200, -1}, {5, 18}}) {
        Picture small(60, 20), large(700, 340);
        RasterText(small.Buffer(), x, y, text, Black);
        RasterText(large.Buffer(), x + o, y + o, text, Black);
        EXPECT_TRUE(small.GuardsIntact()) << x << "," << y;
        for (int yy = 0; yy < 20; ++yy)
            for (int xx = 0; xx < 60; ++xx)
                ASSERT_EQ(small.At(xx, yy), large.At(xx + o, yy + o))
                    << x << "," << y << " at " << xx << "," << yy;
    }
    Picture p(60, 20);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{INT_MAX - 5, 0},
                                                               {INT_MIN, 0},
                                                               {0, INT_MAX - 5},
                                                               {0, INT_MIN},
                                                               {INT_MIN, INT_MIN},
                                                               {60, 0},
                                                               {0, 20}})
        RasterText(p.Buffer(), x, y, text, Black);
    EXPECT_EQ(p.Count(White), 60 * 20);
    EXPECT_TRUE(p.GuardsIntact());
}

TEST(DialogFont, WidthsAreKerned) {
    // What QFontMetrics gives for Liberation Sans bold at 15 pixels.
    struct Case {
        std::string text;
        int width;
    };
    const std::vector<Case> cases = {{"", 0},
                                     {"A", 11},
                                     {"V", 10},
                                     {"AV", 20},
                                     {"T", 9},
                                     {"To", 17},
                                     {"Soll geozentrisch betrachtet werden (j/n) ? ", 306}};
    for (const Case& c : cases) EXPECT_EQ(surface::DialogTextWidth(c.text), c.width) << c.text;
    EXPECT_EQ(surface::DialogTextHeight(), 17);
}

}  // namespace
