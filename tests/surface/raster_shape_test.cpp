// Arcs and ellipses of the surface: box convention, direction, symmetry,
// erasing by drawing again, clipping, degenerate boxes, filled ellipses.
#include "surface/EllipseRaster.h"
#include "tests/surface/Picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using surface::RasterArc;
using surface::RasterEllipse;

struct Box {
    int left, top, right, bottom;
};

std::string Name(const Box& b) {
    return "[" + std::to_string(b.left) + "," + std::to_string(b.right) + ")x[" + std::to_string(b.top) +
           "," + std::to_string(b.bottom) + ")";
}

// Boxes of every parity, round and flat, small and large, inside a 64 x 64
// picture with room around them.
const std::vector<Box> Boxes = {
    {10, 10, 12, 12}, {10, 10, 13, 13}, {10, 10, 14, 14}, {10, 10, 15, 15}, {10, 10, 20, 20},
    {10, 10, 21, 21}, {3, 20, 61, 41},  {20, 3, 37, 60},  {5, 5, 59, 59},   {8, 30, 56, 33},
    {30, 8, 32, 56},  {7, 9, 30, 50},   {2, 2, 62, 62},   {11, 17, 16, 44},
};

// The whole outline through equal rays.
void WholeArc(Picture& p, const Box& b, surface::PixelWord pen) {
    RasterArc(p.Buffer(), b.left, b.top, b.right, b.bottom, b.right, b.top, b.right, b.top, pen);
}

// Ray points at an angle (degrees, counter-clockwise on screen) from the
// box's centre, far enough out that rounding them does not turn the ray much.
void RayPoint(const Box& b, double degrees, int& x, int& y) {
    const double a = degrees * M_PI / 180.0;
    x = int(std::lround((b.left + b.right) / 2.0 + 1000 * std::cos(a)));
    y = int(std::lround((b.top + b.bottom) / 2.0 - 1000 * std::sin(a)));
}

void Arc(Picture& p, const Box& b, double from, double to, surface::PixelWord pen) {
    int sx, sy, ex, ey;
    RayPoint(b, from, sx, sy);
    RayPoint(b, to, ex, ey);
    RasterArc(p.Buffer(), b.left, b.top, b.right, b.bottom, sx, sy, ex, ey, pen);
}

// The painted pixels' bounding box, {0, 0, 0, 0} if none.
Box Bounds(const Picture& p) {
    Box r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Painted(x, y)) {
                r.left = std::min(r.left, x), r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
            }
    return r.left == INT_MAX ? Box{0, 0, 0, 0} : r;
}

bool SamePixels(const Picture& a, const Picture& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

TEST(RasterShape, FigureFillsItsBoxWithoutRightColumnAndBottomRow) {
    for (const Box& b : Boxes) {
        Picture arc(64, 64), ellipse(64, 64), filled(64, 64);
        WholeArc(arc, b, Black);
        RasterEllipse(ellipse.Buffer(), b.left, b.top, b.right, b.bottom, true, Black, false, Red);
        RasterEllipse(filled.Buffer(), b.left, b.top, b.right, b.bottom, true, Black, true, Red);
        for (const Picture* p : {&arc, &ellipse, &filled}) {
            const Box got = Bounds(*p);
            EXPECT_EQ(Name(got), Name(b));
            EXPECT_TRUE(p->GuardsIntact());
        }
        // The whole arc is the ellipse's outline.
        EXPECT_TRUE(SamePixels(arc, ellipse)) << Name(b);
    }
}

TEST(RasterShape, FigureIsSymmetricInItsBox) {
    for (const Box& b : Boxes) {
        Picture p(64, 64);
        WholeArc(p, b, Black);
        const bool round = b.right - b.left == b.bottom - b.top;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) {
                const int mx = b.left + b.right - 1 - x, my = b.top + b.bottom - 1 - y;
                ASSERT_EQ(p.Painted(x, y), p.Painted(mx, y)) << Name(b) << " at " << x << "," << y;
                ASSERT_EQ(p.Painted(x, y), p.Painted(x, my)) << Name(b) << " at " << x << "," << y;
                if (round) {
                    ASSERT_EQ(p.Painted(x, y), p.Painted(b.left + y - b.top, b.top + x - b.left)) << Name(b);
                }
            }
    }
}

// A thin closed curve: every outline pixel has two to four outline pixels
// among its eight neighbours, never a loose end, never a thick clump.
TEST(RasterShape, OutlineIsAThinClosedCurve) {
    for (const Box& b : Boxes) {
        // Flatter figures end in a one-pixel line.
        if (b.right - b.left < 5 || b.bottom - b.top < 5) continue;
        Picture p(64, 64);
        WholeArc(p, b, Black);
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) {
                if (!p.Painted(x, y)) continue;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) n += (dx || dy) && p.Painted(x + dx, y + dy);
                EXPECT_GE(n, 2) << Name(b) << " at " << x << "," << y;
                EXPECT_LE(n, 4) << Name(b) << " at " << x << "," << y;
            }
    }
}

struct ArcCase {
    double from, to;
    // Quadrants the arc may touch: bit 0 upper right, 1 upper left, 2 lower left, 3 lower right.
    int quadrants;
};

// Which quadrants (as in ArcCase) the pixel lies in, its centre on an axis counting for both sides.
int QuadrantsOf(const Box& b, int x, int y) {
    const int u = 2 * x + 1 - (b.left + b.right), v = (b.top + b.bottom) - (2 * y + 1);
    int q = 0;
    if (u >= 0 && v >= 0) q |= 1;
    if (u <= 0 && v >= 0) q |= 2;
    if (u <= 0 && v <= 0) q |= 4;
    if (u >= 0 && v <= 0) q |= 8;
    return q;
}

TEST(RasterShape, ArcRunsCounterClockwiseFromStartRayToEndRay) {
    const std::vector<ArcCase> cases = {
        {0, 90, 1},  {90, 180, 2}, {180, 270, 4}, {270, 360, 8}, {0, 180, 3},
        {90, 0, 14}, {270, 90, 9}, {180, 0, 12},  {350, 10, 9},
    };
    const Box b{4, 4, 60, 44};
    for (const ArcCase& c : cases) {
        Picture arc(64, 64), rest(64, 64), whole(64, 64);
        Arc(arc, b, c.from, c.to, Black);
        Arc(rest, b, c.to, c.from, Black);
        WholeArc(whole, b, Black);
        int painted = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                if (arc.Painted(x, y)) {
                    ++painted;
                    EXPECT_NE(QuadrantsOf(b, x, y) & c.quadrants, 0)
                        << c.from << ".." << c.to << " at " << x << "," << y;
                }
                // The arc and the arc back make the whole outline; they share only pixels at the rays.
                EXPECT_EQ(whole.Painted(x, y), arc.Painted(x, y) || rest.Painted(x, y));
            }
        EXPECT_GE(painted, 5) << c.from << ".." << c.to;
    }
}

TEST(RasterShape, ArcEndsAtItsRays) {
    const Box b{4, 4, 60, 60};
    Picture p(64, 64);
    Arc(p, b, 0, 90, Black);
    // Both extreme pixels of the quarter: the rightmost at the middle rows, the topmost at the middle
    // columns.
    EXPECT_TRUE(p.Painted(59, 31) || p.Painted(59, 32));
    EXPECT_TRUE(p.Painted(31, 4) || p.Painted(32, 4));
    EXPECT_FALSE(p.Painted(4, 31));
    EXPECT_FALSE(p.Painted(31, 59));
}

TEST(RasterShape, DrawingAgainInWhiteErasesEverything) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(-20, 84), angle(0, 359);
    Picture p(64, 64);
    struct Figure {
        Box b;
        int from, to, kind;
    };
    std::vector<Figure> figures;
    for (int i = 0; i < 200; ++i) {
        Figure f{{coord(random), coord(random), coord(random), coord(random)},
                 angle(random),
                 angle(random),
                 i % 3};
        figures.push_back(f);
    }
    const auto draw = [&](const Figure& f, surface::PixelWord pen, surface::PixelWord brush) {
        if (f.kind == 0)
            Arc(p, f.b, f.from, f.to, pen);
        else
            RasterEllipse(p.Buffer(), f.b.left, f.b.top, f.b.right, f.b.bottom, f.kind == 1, pen, true,
                          brush);
    };
    for (const Figure& f : figures) draw(f, Black, Red);
    EXPECT_LT(p.Count(White), 64 * 64);
    // In the opposite order, so that no figure relies on the one drawn after it.
    for (auto it = figures.rbegin(); it != figures.rend(); ++it) draw(*it, White, White);
    EXPECT_EQ(p.Count(White), 64 * 64);
    EXPECT_TRUE(p.GuardsIntact());
}

// A figure partly off the buffer paints what the same figure drawn on a
// larger buffer shows there.
TEST(RasterShape, PartlyOffTheBufferIsClipped) {
    const std::vector<Box> boxes = {{-10, -10, 20, 20}, {-30, 5, 50, 25}, {10, -40, 30, 60},
                                    {-5, -5, 40, 40},   {25, 25, 45, 45}, {-50, -50, 90, 90}};
    for (const Box& b : boxes) {
        for (int kind = 0; kind < 2; ++kind) {
            Picture small(32, 32), large(192, 192);
            const int o = 80;  // where the small buffer lies in the large one
            if (kind == 0) {
                WholeArc(small, b, Black);
                WholeArc(large, {b.left + o, b.top + o, b.right + o, b.bottom + o}, Black);
            } else {
                RasterEllipse(small.Buffer(), b.left, b.top, b.right, b.bottom, true, Black, true, Red);
                RasterEllipse(large.Buffer(), b.left + o, b.top + o, b.right + o, b.bottom + o, true, Black,
                              true, Red);
            }
            EXPECT_TRUE(small.GuardsIntact()) << Name(b);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    ASSERT_EQ(small.At(x, y), large.At(x + o, y + o)) << Name(b) << " at " << x << "," << y;
        }
    }
}

// Boxes far larger than the buffer or far away: only the part on the buffer
// costs anything (a loop over the whole box would not end in time), and the
// curve lies where the circle is.
TEST(RasterShape, HugeAndFarOffBoxes) {
    Picture p(100, 100);
    const std::vector<Box> nothing = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},      // buffer well inside the curve
        {1000000, 1000000, 3000000, 3000000},      // off to the lower right
        {INT_MIN, 0, INT_MIN + 50, 100},           // far left
        {-2000000, -2000000, -1000000, -1000000},  // off to the upper left
    };
    for (const Box& b : nothing) {
        WholeArc(p, b, Black);
        RasterEllipse(p.Buffer(), b.left, b.top, b.right, b.bottom, true, Black, false, Red);
    }
    EXPECT_EQ(p.Count(White), 100 * 100);

    // A box around the whole buffer fills all of it.
    RasterEllipse(p.Buffer(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, false, Black, true, Red);
    EXPECT_EQ(p.Count(Red), 100 * 100);

    // Circles of radius about 10^6 crossing the buffer: straight down near
    // their leftmost point, and diagonally from a centre far to the upper left.
    struct Circle {
        int cx, cy, r;
    };
    for (const Circle c : {Circle{1000020, 50, 1000000}, Circle{-700000, -700000, 990021}}) {
        Picture q(100, 100);
        WholeArc(q, {c.cx - c.r, c.cy - c.r, c.cx + c.r, c.cy + c.r}, Black);
        EXPECT_GE(q.Count(Black), 90);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                if (q.At(x, y) != Black) continue;
                // Outline pixels have their centres on or just inside the circle.
                const double d = std::hypot(x + 0.5 - c.cx, y + 0.5 - c.cy);
                EXPECT_LE(d, c.r + 1e-6) << x << "," << y;
                EXPECT_GE(d, c.r - 1.5) << x << "," << y;
            }
        EXPECT_TRUE(q.GuardsIntact());
    }
    EXPECT_TRUE(p.GuardsIntact());
}

// A filled ellipse holds, in each row, the pixels whose centres lie inside
// it: worked out here in 128 bits for boxes either side of 65536 pixels,
// where the rasteriser turns from 64-bit arithmetic to 128 bits, their
// edges and ends crossing the buffer.
TEST(RasterShape, FilledRowsAreThePixelCentresInsideOnBothSidesOfSixteenBits) {
    using U128 = unsigned __int128;
    // Largest r with r * r <= n.
    auto root = [](U128 n) {
        U128 lo = 0, hi = U128(1) << 64;
        while (lo < hi) {
            const U128 mid = (lo + hi + 1) / 2;
            if (mid * mid <= n)
                lo = mid;
            else
                hi = mid - 1;
        }
        return std::int64_t(lo);
    };
    for (int a : {65533, 65534, 65535, 65536, 65537}) {
        for (int b : {1000, 65535, 65536, 70001}) {
            // The figure's right end, left end, top and bottom on the buffer.
            for (const Box& box :
                 {Box{50 - a, 40 - b / 2, 50, 40 - b / 2 + b}, Box{20, 50 - b / 2, 20 + a, 50 - b / 2 + b},
                  Box{50 - a / 2, 30, 50 - a / 2 + a, 30 + b}, Box{40 - a / 2, 70 - b, 40 - a / 2 + a, 70}}) {
                SCOPED_TRACE(Name(box));
                Picture p(100, 100);
                RasterEllipse(p.Buffer(), box.left, box.top, box.right, box.bottom, false, Black, true, Red);
                const std::int64_t sumX = std::int64_t(box.left) + box.right,
                                   sumY = std::int64_t(box.top) + box.bottom;
                for (int y = 0; y < 100; ++y) {
                    int lo = 100, hi = -1;
                    if (y >= box.top && y < box.bottom) {
                        const std::int64_t v = std::llabs(2 * std::int64_t(y) + 1 - sumY);
                        const U128 aa = U128(a) * U128(a), bb = U128(b) * U128(b);
                        const std::int64_t u =
                            v <= 1 ? a - 1
                                   : std::max<std::int64_t>(root(aa * (bb - U128(v) * U128(v)) / bb), 1);
                        // Columns x with |2x + 1 - sumX| <= u.
                        const std::int64_t first = (sumX - 1 - u + 1) >> 1, last = (sumX - 1 + u) >> 1;
                        lo = int(std::max<std::int64_t>(first, 0));
                        hi = int(std::min<std::int64_t>(last, 99));
                    }
                    for (int x = 0; x < 100; ++x)
                        ASSERT_EQ(p.At(x, y) == Red, x >= lo && x <= hi) << x << "," << y;
                }
                EXPECT_GT(p.Count(Red), 0);
                EXPECT_LT(p.Count(Red), 100 * 100);
                EXPECT_TRUE(p.GuardsIntact());
            }
        }
    }
}

TEST(RasterShape, DegenerateBoxes) {
    struct Case {
        Box box;
        Box painted;  // {0, 0, 0, 0}: nothing
        int count;
    };
    const std::vector<Case> cases = {
        {{10, 10, 10, 30}, {0, 0, 0, 0}, 0},       // no width
        {{10, 10, 30, 10}, {0, 0, 0, 0}, 0},       // no height
        {{10, 10, 11, 30}, {10, 10, 11, 30}, 20},  // one column: a vertical line
        {{10, 10, 30, 11}, {10, 10, 30, 11}, 20},  // one row
        {{10, 10, 11, 11}, {10, 10, 11, 11}, 1},  {{10, 10, 12, 12}, {10, 10, 12, 12}, 4},
        {{30, 11, 10, 10}, {10, 10, 30, 11}, 20},  // corners swapped
    };
    for (const Case& c : cases) {
        const Box& b = c.box;
        Picture arc(40, 40), ellipse(40, 40), fill(40, 40);
        WholeArc(arc, b, Black);
        RasterEllipse(ellipse.Buffer(), b.left, b.top, b.right, b.bottom, true, Black, true, Red);
        RasterEllipse(fill.Buffer(), b.left, b.top, b.right, b.bottom, false, Black, true, Red);
        EXPECT_EQ(Name(Bounds(arc)), Name(c.painted)) << Name(b);
        EXPECT_EQ(arc.Count(Black), c.count) << Name(b);
        // Too thin for an inside: all outline.
        EXPECT_TRUE(SamePixels(arc, ellipse)) << Name(b);
        EXPECT_EQ(fill.Count(Red), c.count) << Name(b);
    }
}

// Pixels that the painted ones enclose: not reachable from the picture's
// border through unpainted pixels, stepping left, right, up and down.
std::vector<bool> Enclosed(const Picture& p) {
    const int w = p.Width(), h = p.Height();
    std::vector<bool> outside(std::size_t(w) * h, false);
    std::vector<int> todo;
    for (int x = 0; x < w; ++x) todo.push_back(x), todo.push_back((h - 1) * w + x);
    for (int y = 0; y < h; ++y) todo.push_back(y * w), todo.push_back(y * w + w - 1);
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int x = i % w, y = i / w;
        if (outside[i] || p.Painted(x, y)) continue;
        outside[i] = true;
        if (x > 0) todo.push_back(i - 1);
        if (x + 1 < w) todo.push_back(i + 1);
        if (y > 0) todo.push_back(i - w);
        if (y + 1 < h) todo.push_back(i + w);
    }
    std::vector<bool> enclosed(outside.size());
    for (std::size_t i = 0; i < outside.size(); ++i) enclosed[i] = !outside[i];
    return enclosed;
}

TEST(RasterShape, FilledEllipseHasNoGapsAndStaysInsideTheOutline) {
    for (const Box& b : Boxes) {
        Picture filled(64, 64), outline(64, 64), brushOnly(64, 64);
        RasterEllipse(filled.Buffer(), b.left, b.top, b.right, b.bottom, true, Black, true, Red);
        RasterEllipse(outline.Buffer(), b.left, b.top, b.right, b.bottom, true, Black, false, Red);
        RasterEllipse(brushOnly.Buffer(), b.left, b.top, b.right, b.bottom, false, Black, true, Red);
        const std::vector<bool> inside = Enclosed(outline);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The outline is the same with and without the brush.
                ASSERT_EQ(filled.At(x, y) == Black, outline.At(x, y) == Black) << Name(b);
                // Everything the outline encloses is painted, brush only within it.
                ASSERT_EQ(filled.Painted(x, y), bool(inside[std::size_t(y) * 64 + x])) << Name(b);
                // Without the pen, the brush covers the whole figure.
                ASSERT_EQ(brushOnly.At(x, y) == Red, filled.Painted(x, y)) << Name(b);
            }
        if (b.right - b.left >= 5 && b.bottom - b.top >= 5) {
            EXPECT_GT(filled.Count(Red), 0) << Name(b);
        }
    }
}

TEST(RasterShape, NeitherPenNorBrushPaintsNothing) {
    Picture p(32, 32);
    RasterEllipse(p.Buffer(), 2, 2, 30, 30, false, Black, false, Red);
    EXPECT_EQ(p.Count(White), 32 * 32);
}

}  // namespace
