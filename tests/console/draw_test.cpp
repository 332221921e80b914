// What the drawing routines leave on the surface's pixels: aligned text on
// its box, arcs, ellipses, lines (clipped far off the surface), the line
// writer and the world pen.
#include "console/Arcs.h"
#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "console/TextLines.h"
#include "console/Viewport.h"
#include "support/Frame.h"
#include "surface/Surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

// Both edges belong to the box, so a width is right - left + 1. Comparison goes field by field, so
// two empty boxes can differ: the default one here is not equal to the empty box BoxOfAllBut
// gives.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool operator==(const Box& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// GoogleTest finds this by argument-dependent lookup to print a box in a failed comparison, so it
// has to stay in the namespace of Box.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.left << ".." << b.right << "] x [" << b.top << ".." << b.bottom << "]";
}

// Turns an origin and a size into inclusive edges: CellAt(400, 300, 31, 16) is 400..430 by
// 300..315.
Box CellAt(int left, int top, int w, int h) {
    return {left, top, left + w - 1, top + h - 1};
}

// The tests draw on one global Canvas and read its pixels back. SetUp gives them a white surface,
// the default palette and alignment 0,0; other drawing state carries over from test to test unless
// a test puts it back.
class Draw : public ::testing::Test {
protected:
    void SetUp() override {
        // The palette comes before Fill, which looks its colour up there.
        LoadDefaultPalette();
        SetTextAlign(0, 0);
        Fill(White);
    }
    void TearDown() override { SetFont("Courier", 10, 0); }

    // The whole surface in one palette colour.
    static void Fill(int index) {
        // The brush colour is put back afterwards because tests fill the surface between setting a
        // brush and checking it: after SetFill with Yellow, a Fill(LightGreen) must not change
        // what BrushColor gives.
        const surface::ColorValue brush = Canvas->BrushColor();
        Canvas->SetBrushColor(Palette[index]);
        Canvas->FillRect(0, 0, Canvas->Width(), Canvas->Height());
        Canvas->SetBrushColor(brush);
    }

    // Compares colour values, not indices, so two palette entries of the same colour would count
    // as one. The result is a set, so a whole line can be compared with a computed one regardless
    // of the order of painting.
    static PixelSet PixelsOf(int index) {
        PixelSet s;
        for (int y = 0; y < Canvas->Height(); ++y)
            for (int x = 0; x < Canvas->Width(); ++x)
                if (Canvas->Pixel(x, y) == Palette[index]) s.insert({x, y});
        return s;
    }

    // Bounding box of every pixel that is not in the given colour.
    static Box BoxOfAllBut(int index) {
        // Starts inside out, so the first pixel found sets all four edges. If the surface has
        // nothing but the given colour, right stays -1 and the box is empty.
        Box b{Canvas->Width(), Canvas->Height(), -1, -1};
        for (int y = 0; y < Canvas->Height(); ++y)
            for (int x = 0; x < Canvas->Width(); ++x)
                if (Canvas->Pixel(x, y) != Palette[index]) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

    // Counts the pixels of the box in each of two colours and all others.
    struct Census {
        int first = 0, second = 0, other = 0;
    };
    // The first colour is tested first, so when both indices are the same all matches land in
    // first and second stays 0. An empty box gives three zeros, as the loops do not run.
    static Census CountIn(const Box& b, int first, int second) {
        Census c;
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x) {
                const surface::ColorValue p = Canvas->Pixel(x, y);
                if (p == Palette[first])
                    ++c.first;
                else if (p == Palette[second])
                    ++c.second;
                else
                    ++c.other;
            }
        return c;
    }
};

// ---------------------------------------------------------------- text

TEST_F(Draw, TextCellLandsWhereTheAlignmentPutsIt) {
    const std::string text = "Hg|";
    // The cell is measured rather than written down, so the expected boxes follow the font's real
    // metrics.
    const int w = Canvas->TextWidth(text), h = Canvas->TextHeight(text);
    struct Case {
        unsigned char ax, ay;
        Box cell;
    };
    const int x = 400, y = 300;
    const Case cases[] = {
        {0, 0, CellAt(x, y - h, w, h)},              // bottom-left at (x, y)
        {1, 1, CellAt(x - w / 2, y - h / 2, w, h)},  // centred
        {2, 2, CellAt(x - w, y, w, h)},              // top-right at (x, y)
        {0, 2, CellAt(x, y, w, h)},                  // top-left at (x, y)
        {2, 0, CellAt(x - w, y - h, w, h)},          // bottom-right
        {1, 2, CellAt(x - w / 2, y, w, h)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alignment " << int(c.ax) << "," << int(c.ay));
        // A coloured surface, so that the white box behind the text shows.
        Fill(LightGreen);
        SetTextAlign(c.ax, c.ay);
        DrawText(x, y, text, Black);
        // Glyphs and background box both differ from light green, so this bounding box is the
        // whole cell, and an equal box means that nothing was painted outside it.
        EXPECT_EQ(BoxOfAllBut(LightGreen), c.cell);
        const Census n = CountIn(c.cell, Black, TextBackground);
        EXPECT_EQ(n.other, 0) << "only glyph and box colour inside the cell (no antialiasing)";
        EXPECT_GT(n.first, 0) << "glyphs painted";
        EXPECT_GT(n.second, 0) << "box painted";
    }
}

TEST_F(Draw, CentredTextOfOddSizeStartsHalfATruncatedWidthLeft) {
    // The font's advance is fractional, so some lengths give an odd width.
    std::string text;
    // Tries "i", "ii" and so on up to 20 characters and keeps the first odd width. With an even
    // width, halving loses nothing and the test could not tell truncating from rounding up.
    for (std::string candidate = "i"; text.empty() && candidate.size() <= 20; candidate += 'i')
        if (Canvas->TextWidth(candidate) % 2 == 1) text = candidate;
    ASSERT_FALSE(text.empty()) << "no text of odd width found";
    const int w = Canvas->TextWidth(text), h = Canvas->TextHeight(text);
    Fill(LightGreen);
    SetTextAlign(1, 1);
    DrawText(201, 101, text, Blue);
    // w div 2 and h div 2 truncate: a text 31 wide starts 15 left of x.
    EXPECT_EQ(BoxOfAllBut(LightGreen), CellAt(201 - w / 2, 101 - h / 2, w, h))
        << "width " << w << ", height " << h;
}

TEST_F(Draw, DrawTextRestoresTheBrushAndKeepsTheTextColour) {
    // Yellow and Clear are both unlike what the opaque white text box needs, so a brush that
    // DrawText changed and did not put back would show in the checks.
    SetFill(255, Yellow, Black);
    Canvas->SetBrushStyle(surface::Surface::BrushStyle::Clear);
    Fill(LightGreen);
    DrawText(100, 100, std::string("Tag"), Red);
    EXPECT_EQ(Canvas->BrushColor(), Palette[Yellow]);
    EXPECT_EQ(Canvas->GetBrushStyle(), surface::Surface::BrushStyle::Clear);
    EXPECT_EQ(Canvas->FontColor(), Palette[Red]);
    // The box is opaque although the brush was clear before the call.
    const Box cell = BoxOfAllBut(LightGreen);
    const Census n = CountIn(cell, Red, White);
    EXPECT_EQ(n.other, 0);
    EXPECT_GT(n.first, 0);
    EXPECT_GT(n.second, 0);
    // The Canvas outlives the test and SetUp does not set the brush style itself, so it is made
    // solid again here. A failed EXPECT does not leave the test, so this line is still reached.
    Canvas->SetBrushStyle(surface::Surface::BrushStyle::Solid);
}

TEST_F(Draw, TextDrawnAgainReplacesTheOld) {
    DrawText(50, 50, std::string("WWWW"), Red);
    // Dots cover little of their cell, so the red can vanish only if the second text's background
    // box covers the first text's glyphs.
    DrawText(50, 50, std::string("...."), Black);
    EXPECT_TRUE(PixelsOf(Red).empty());
}

// ---------------------------------------------------------------- arcs and ellipses

TEST_F(Draw, FullCircleFromZeroTo360) {
    const int cx = 300, cy = 300, r = 50;
    SetPenColor(Red);
    // 0 and 360 degrees are the same direction, so start and end meet in one point; that must mean
    // the whole circle and not an empty arc.
    DrawArc(cx, cy, r, 0, 360);
    const PixelSet ring = PixelsOf(Red);
    ASSERT_FALSE(ring.empty());
    // The box's right column and bottom row are left out: the circle runs
    // through the pixels 250..349, around the middle of pixel 299.5.
    const double mx = cx - 0.5, my = cy - 0.5, mr = r - 0.5;
    for (const Pixel& p : ring) {
        const double d = std::hypot(p.first - mx, p.second - my);
        EXPECT_NEAR(d, mr, 1.0) << "stray pixel " << p.first << "," << p.second;
    }
    // Every direction has its pixel: no gap anywhere on the circle.
    for (int deg = 0; deg < 360; deg += 3) {
        // Directions 3 degrees apart are about 2.6 pixels apart at radius 49.5. The 1.5 pixels
        // allowed on either side overlap, so no stretch of the circle goes unchecked.
        const double a = deg * M_PI / 180;
        // The sine is subtracted because y grows downwards while angles run counterclockwise.
        const double px = mx + mr * std::cos(a), py = my - mr * std::sin(a);
        bool near = false;
        for (const Pixel& p : ring) near = near || std::hypot(p.first - px, p.second - py) <= 1.5;
        EXPECT_TRUE(near) << "gap at " << deg << " degrees";
    }
    EXPECT_EQ(Canvas->PenColor(), Palette[Red]);
}

// Whether some pixel of the set lies within 1.5 pixels of (x, y).
bool Touches(const PixelSet& s, double x, double y) {
    for (const Pixel& p : s)
        if (std::hypot(p.first - x, p.second - y) <= 1.5) return true;
    return false;
}

TEST_F(Draw, QuarterArcRunsCounterClockwiseFromTheRightToTheTop) {
    const int cx = 300, cy = 300, r = 60;
    SetPenColor(Blue);
    DrawArc(cx, cy, r, 0, 90);
    const PixelSet arc = PixelsOf(Blue);
    // Stops here on an empty arc, for which the loop below would pass without checking a pixel.
    ASSERT_FALSE(arc.empty());
    for (const Pixel& p : arc) {
        EXPECT_GE(p.first, cx - 1) << "pixel left of the centre: " << p.first << "," << p.second;
        EXPECT_LE(p.second, cy + 1) << "pixel below the centre: " << p.first << "," << p.second;
    }
    EXPECT_TRUE(Touches(arc, cx + r, cy)) << "rightmost point";
    EXPECT_TRUE(Touches(arc, cx, cy - r)) << "topmost point";
    EXPECT_TRUE(Touches(arc, cx + r * M_SQRT1_2, cy - r * M_SQRT1_2)) << "middle of the quarter";

    // The other way round it is the three-quarter arc through left and bottom.
    Fill(White);
    // The surface had to be cleared first: this arc is blue too, and the first arc's pixels would
    // make the check for a free upper right quarter fail.
    DrawArc(cx, cy, r, 90, 0);
    const PixelSet rest = PixelsOf(Blue);
    EXPECT_TRUE(Touches(rest, cx - r, cy));
    EXPECT_TRUE(Touches(rest, cx, cy + r));
    EXPECT_FALSE(Touches(rest, cx + r * M_SQRT1_2, cy - r * M_SQRT1_2));
}

TEST_F(Draw, EllipseFillsWithTheBrushOutlinesInItsBorderColourAndKeepsThePen) {
    const int cx = 500, cy = 300, rx = 40, ry = 25;
    SetPenColor(Green);
    // Pen, fill and border get three different colours, so each pixel and each piece of state
    // afterwards shows which of them it came from.
    SetFill(255, Yellow, Blue);
    DrawEllipse(cx, cy, rx, ry);
    EXPECT_EQ(Canvas->PenColor(), Palette[Green]);
    EXPECT_EQ(Canvas->BrushColor(), Palette[Yellow]);
    EXPECT_EQ(Canvas->Pixel(cx, cy), Palette[Yellow]);

    const Box box = BoxOfAllBut(White);
    EXPECT_NEAR(box.left, cx - rx, 1);
    EXPECT_NEAR(box.right, cx + rx, 1);
    EXPECT_NEAR(box.top, cy - ry, 1);
    EXPECT_NEAR(box.bottom, cy + ry, 1);
    const Census n = CountIn(box, Yellow, Blue);
    EXPECT_EQ(n.other + n.first + n.second, (box.right - box.left + 1) * (box.bottom - box.top + 1));
    // Inside the box only fill, outline and the untouched white corners.
    EXPECT_EQ(CountIn(box, Yellow, White).other, n.second);
    // Along the middle row the first and last painted pixels are outline.
    int first = box.left;
    while (Canvas->Pixel(first, cy) == Palette[White]) ++first;
    int last = box.right;
    while (Canvas->Pixel(last, cy) == Palette[White]) --last;
    EXPECT_EQ(Canvas->Pixel(first, cy), Palette[Blue]);
    EXPECT_EQ(Canvas->Pixel(last, cy), Palette[Blue]);
    EXPECT_EQ(Canvas->Pixel(first + 3, cy), Palette[Yellow]);
}

TEST_F(Draw, DimmedFillReachesThePixels) {
    SetFill(16, LightGray, LightGray);
    DrawEllipse(100, 100, 10, 10);
    // A colour value holds one channel per byte, so 14 in all three comes to 14 + 3584 + 917504 =
    // 921102. The outline, checked at the leftmost column 100 - 10, keeps the undimmed colour.
    EXPECT_EQ(Canvas->Pixel(100, 100), 14u + 14u * 256 + 14u * 65536);
    EXPECT_EQ(Canvas->Pixel(90, 100), Palette[LightGray]);
}

// ---------------------------------------------------------------- lines

TEST_F(Draw, LineLeavesOutItsEndPointAndKeepsThePenColour) {
    struct Case {
        int x1, y1, x2, y2;
        std::size_t pixels;
    };
    // The expected count is the larger of the two distances: 50,50 to 53,60 takes 10 steps down
    // and so 10 pixels. Swapped pairs show that the end left out depends on the direction of
    // drawing.
    const Case cases[] = {
        {10, 10, 20, 15, 10}, {20, 15, 10, 10, 10}, {30, 30, 30, 40, 10},
        {30, 40, 30, 30, 10}, {50, 50, 53, 60, 10}, {60, 60, 61, 61, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        Fill(White);
        DrawLine(c.x1, c.y1, c.x2, c.y2, Red);
        EXPECT_EQ(Canvas->Pixel(c.x1, c.y1), Palette[Red]);
        EXPECT_NE(Canvas->Pixel(c.x2, c.y2), Palette[Red]);
        EXPECT_EQ(PixelsOf(Red).size(), c.pixels);
        EXPECT_EQ(Canvas->PenColor(), Palette[Red]);
    }
}

TEST_F(Draw, LineBetweenEqualPointsPaintsNothing) {
    // Leaving out the end point leaves a line of length 0 without pixels. The pen colour is still
    // set, as the last check shows.
    const Frame before = CopyFrame();
    DrawLine(100, 100, 100, 100, Black);
    DrawLine(0, 0, 0, 0, Black);
    EXPECT_TRUE(CopyFrame() == before);
    EXPECT_EQ(Canvas->PenColor(), Palette[Black]);
}

// The pixels of the line from a to b as the rasteriser defines them: step i
// of the major axis (0 <= i < major, the end point left out) takes the minor
// offset floor((2 i minor + major) / (2 major)). Only major positions on the
// surface are visited, so endpoints may lie anywhere in the 32-bit range.
PixelSet ReferenceLine(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, int width,
                       int height) {
    // From 10,10 to 20,15 major is 10 and minor 5: steps 0 to 3 give offsets 0, 1, 1, 2. Halves
    // round away from the start, so the reverse line can differ: at x = 19 this one has y = 15,
    // the reverse one y = 14.
    PixelSet s;
    const std::int64_t dx = bx - ax, dy = by - ay;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    // The distances need 64 bits: from -2147483647 to 2147483647 is 4294967294.
    const std::int64_t major = std::llabs(xMajor ? dx : dy), minor = std::llabs(xMajor ? dy : dx);
    if (major == 0) return s;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1, minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t m0 = xMajor ? ax : ay, n0 = xMajor ? ay : ax;
    const int majorSize = xMajor ? width : height, minorSize = xMajor ? height : width;
    for (int m = 0; m < majorSize; ++m) {
        // The step at which the line reaches this row or column, counted from the start in the
        // direction of travel: a line going left from 20 reaches 17 at step 3.
        const std::int64_t i = (m - m0) * majorSign;
        if (i < 0 || i >= major) continue;
        // With distances near 2^32 the product 2 i minor nears 2^65, too much for 64 bits. No term
        // is negative, so the division rounds down as the formula asks.
        const __int128 k = (__int128(2) * i * minor + major) / (__int128(2) * major);
        const __int128 n = n0 + k * minorSign;
        if (n < 0 || n >= minorSize) continue;
        s.insert(xMajor ? Pixel{m, int(n)} : Pixel{int(n), m});
    }
    return s;
}

// The same, walked step by step over the whole line: usable for moderate lengths only.
PixelSet BruteForceLine(int ax, int ay, int bx, int by, int width, int height) {
    PixelSet s;
    const long dx = bx - ax, dy = by - ay;
    const bool xMajor = std::labs(dx) >= std::labs(dy);
    const long major = std::labs(xMajor ? dx : dy), minor = std::labs(xMajor ? dy : dx);
    for (long i = 0; i < major; ++i) {
        const long k = (2 * i * minor + major) / (2 * major);
        const long along = i * ((xMajor ? dx : dy) < 0 ? -1 : 1);
        const long across = k * ((xMajor ? dy : dx) < 0 ? -1 : 1);
        const long x = ax + (xMajor ? along : across), y = ay + (xMajor ? across : along);
        // Clipping comes after the offset is computed from the true start, so a line entering at
        // an edge keeps the slope and rounding it had outside.
        if (x >= 0 && x < width && y >= 0 && y < height) s.insert({int(x), int(y)});
    }
    return s;
}

TEST_F(Draw, LinesReachingOffTheSurfaceKeepTheirOnSurfacePixels) {
    // A fixed seed repeats the same lines from run to run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> coord(-3000, 4000);
    const int w = Canvas->Width(), h = Canvas->Height();
    for (int n = 0; n < 40; ++n) {
        const int ax = coord(rng), ay = coord(rng), bx = coord(rng), by = coord(rng);
        SCOPED_TRACE(::testing::Message() << ax << "," << ay << " -> " << bx << "," << by);
        Fill(White);
        DrawLine(ax, ay, bx, by, Red);
        EXPECT_EQ(PixelsOf(Red), BruteForceLine(ax, ay, bx, by, w, h));
    }
    // Lines along and just outside the edges.
    const int edges[][4] = {{-5, 0, w + 5, 0},
                            {-5, -1, w + 5, -1},
                            {0, -5, 0, h + 5},
                            {w - 1, h + 5, w - 1, -5},
                            {w, 0, w, h},
                            {-10, h - 1, w + 10, h},
                            {w + 100, -100, -100, h + 100}};
    for (const auto& e : edges) {
        SCOPED_TRACE(::testing::Message() << e[0] << "," << e[1] << " -> " << e[2] << "," << e[3]);
        Fill(White);
        DrawLine(e[0], e[1], e[2], e[3], Red);
        // Lines wholly outside, such as the one at x = w, have an empty reference set, so a pixel
        // pulled onto the edge by clamping would fail here.
        EXPECT_EQ(PixelsOf(Red), BruteForceLine(e[0], e[1], e[2], e[3], w, h));
    }
}

TEST_F(Draw, LinesToTheClampValueAreClippedExactly) {
    // 2147483647 is what ToScreenX and ToScreenY give for points off any scale.
    const int big = 2147483647;
    const int cases[][4] = {
        {big, big, 512, 384},  {512, 384, big, big},   {-big, 300, big, 400},  {300, -big, 310, big},
        {big, 0, -big, 767},   {-big, -big, big, big}, {big, big, -big, big},  {100, 100, big, 100},
        {100, 100, 100, -big}, {big, 384, 0, 384},     {-big, big, big, -big}, {0, 0, big, big - 1},
    };
    const int w = Canvas->Width(), h = Canvas->Height();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1] << " -> " << c[2] << "," << c[3]);
        Fill(White);
        DrawLine(c[0], c[1], c[2], c[3], Red);
        // Walking these lines step by step could take over four billion steps, hence the reference
        // that visits positions on the surface alone.
        EXPECT_EQ(PixelsOf(Red), ReferenceLine(c[0], c[1], c[2], c[3], w, h));
    }
}

TEST_F(Draw, LineDrawnAgainInWhiteLeavesNoTrace) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-600, 1600);
    // The surface is not cleared between lines, so the ASSERT below stops at the first line that
    // leaves red behind.
    for (int n = 0; n < 200; ++n) {
        const int ax = coord(rng), ay = coord(rng), bx = coord(rng), by = coord(rng);
        DrawLine(ax, ay, bx, by, Red);
        // Same direction as the red line: swapping the ends would leave out the other end point
        // and could round halves differently.
        DrawLine(ax, ay, bx, by, White);
        // A line stays within the box of its end points, so counting there is enough and cheaper
        // than the whole surface. For a line entirely off one side the clamped box is empty and
        // the count 0.
        const Box b{std::max(0, std::min(ax, bx)), std::max(0, std::min(ay, by)),
                    std::min(Canvas->Width() - 1, std::max(ax, bx)),
                    std::min(Canvas->Height() - 1, std::max(ay, by))};
        ASSERT_EQ(CountIn(b, Red, Red).first, 0) << ax << "," << ay << " -> " << bx << "," << by;
    }
}

TEST_F(Draw, LinePenContinuesFromWhereThePenStands) {
    MovePen(10, 20);
    LinePen(30, 20, Red);
    LinePen(30, 40, Blue);
    EXPECT_EQ(PenX, 30);
    EXPECT_EQ(PenY, 40);
    PixelSet red, blue;
    for (int x = 10; x < 30; ++x) red.insert({x, 20});
    // The corner 30,20 is blue: the red line leaves out its end point and the blue one starts
    // there. The end 30,40 stays unpainted.
    for (int y = 20; y < 40; ++y) blue.insert({30, y});
    EXPECT_EQ(PixelsOf(Red), red);
    EXPECT_EQ(PixelsOf(Blue), blue);
}

// ---------------------------------------------------------------- line writer

TEST_F(Draw, WriteLineMovesDownOneTextHeightAndInOneCharacter) {
    Fill(LightGreen);
    SetTextCursor(0, 16);
    WriteLine(std::string("Ab"));
    const int w = Canvas->TextWidth(std::string("Ab"));
    // The cursor's y is the bottom of the line to be written, so the text lies between 16 -
    // CharHeight and 15.
    EXPECT_EQ(BoxOfAllBut(LightGreen), CellAt(0, 16 - CharHeight, w, CharHeight));
    EXPECT_EQ(TextCursorX, CharWidth);
    EXPECT_EQ(TextCursorY, 16 + CharHeight);
    EXPECT_EQ(Canvas->FontColor(), Palette[Black]);

    Fill(LightGreen);
    WriteLine(std::string("Cd"));
    EXPECT_EQ(BoxOfAllBut(LightGreen), CellAt(CharWidth, 16, w, CharHeight));
    // The column is set to CharWidth, not moved on by it: a second line leaves it where the first
    // did.
    EXPECT_EQ(TextCursorX, CharWidth);
    EXPECT_EQ(TextCursorY, 16 + 2 * CharHeight);
    const Census n = CountIn(CellAt(CharWidth, 16, w, CharHeight), Black, White);
    EXPECT_EQ(n.other, 0);
    EXPECT_GT(n.first, 0);
}

TEST_F(Draw, WriteLineStopsAdvancingAtTheBottom) {
    SetTextCursor(40, ScreenHeight - 1);
    WriteLine(std::string("last row"));
    // The cursor was still above ScreenHeight, so this line moves it down once more. From then on
    // it is past the bottom, and further lines set just the column.
    EXPECT_EQ(TextCursorY, ScreenHeight - 1 + CharHeight);
    for (int i = 0; i < 3; ++i) {
        WriteLine(std::string("again"));
        EXPECT_EQ(TextCursorY, ScreenHeight - 1 + CharHeight);
        EXPECT_EQ(TextCursorX, CharWidth);
    }
    // The limit itself: a cursor exactly at ScreenHeight already counts as past the bottom and
    // does not advance.
    SetTextCursor(0, ScreenHeight);
    WriteLine(std::string("at the edge"));
    EXPECT_EQ(TextCursorY, ScreenHeight);
}

}  // namespace
