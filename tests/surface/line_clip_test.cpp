// A line clipped to a box must give exactly the pixels of the same line
// drawn whole that lie in the box, or a picture redrawn tile by tile would
// differ from one drawn whole. Random lines (across the edges, far off,
// degenerate) against random boxes, tiles and the surface's edges.
#include "surface/LineRaster.h"
#include "surface/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace {

using surface::Point;
using surface::Surface;
using Pixel = std::pair<int, int>;  // (x, y)

struct Box {
    int left, top, right, bottom;  // inclusive
};

// The rasteriser's definition walked over the major positions of the box
// only: step i takes the minor offset floor((2 i minor + major) / (2 major)).
std::vector<Pixel> Reference(Point a, Point b, const Box& box) {
    std::vector<Pixel> pixels;
    const std::int64_t dx = std::int64_t(b.x) - a.x, dy = std::int64_t(b.y) - a.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = std::llabs(xMajor ? dx : dy), minor = std::llabs(xMajor ? dy : dx);
    if (major == 0) return pixels;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1, minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t m0 = xMajor ? a.x : a.y, n0 = xMajor ? a.y : a.x;
    const int majorLo = xMajor ? box.left : box.top, majorHi = xMajor ? box.right : box.bottom;
    const int minorLo = xMajor ? box.top : box.left, minorHi = xMajor ? box.bottom : box.right;
    // In the line's order: from a towards b.
    for (std::int64_t j = 0; j <= std::int64_t(majorHi) - majorLo; ++j) {
        const std::int64_t m = majorSign > 0 ? majorLo + j : majorHi - j;
        const std::int64_t i = (m - m0) * majorSign;
        if (i < 0 || i >= major) continue;
        const __int128 k = (__int128(2) * i * minor + major) / (__int128(2) * major);
        const __int128 n = n0 + k * minorSign;
        if (n < minorLo || n > minorHi) continue;
        pixels.push_back(xMajor ? Pixel{int(m), int(n)} : Pixel{int(n), int(m)});
    }
    return pixels;
}

std::vector<Pixel> Clipped(Point a, Point b, const Box& box) {
    std::vector<Pixel> pixels;
    const surface::LineSteps s = surface::ClipLine(a, b, box.left, box.top, box.right, box.bottom);
    surface::ForEachLinePixel(s, [&](int x, int y) { pixels.push_back({x, y}); });
    return pixels;
}

::testing::Message Describe(Point a, Point b, const Box& box) {
    return ::testing::Message() << "(" << a.x << "," << a.y << ") -> (" << b.x << "," << b.y << ") in ["
                                << box.left << ".." << box.right << "] x [" << box.top << ".." << box.bottom
                                << "]";
}

constexpr int Width = 320, Height = 200;

// Endpoints near the surface, across its edges, far off, on the same spot.
Point RandomPoint(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 9), nearX(-40, Width + 40), nearY(-40, Height + 40);
    std::uniform_int_distribution<int> far(INT_MIN, INT_MAX);
    switch (kind(rng)) {
        case 0: return {far(rng), nearY(rng)};
        case 1: return {nearX(rng), far(rng)};
        case 2: return {far(rng), far(rng)};
        case 3: return {INT_MAX, INT_MAX};
        default: return {nearX(rng), nearY(rng)};
    }
}

// Random boxes on the surface, tiles, the edges' rows and columns, the
// whole surface, boxes reaching beyond it, single pixels.
Box RandomBox(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 7), x(0, Width - 1), y(0, Height - 1);
    const int t = Surface::TileSize;
    switch (kind(rng)) {
        case 0: {
            const int tx = x(rng) / t, ty = y(rng) / t;
            return {tx * t, ty * t, std::min(Width, tx * t + t) - 1, std::min(Height, ty * t + t) - 1};
        }
        case 1: return {0, 0, Width - 1, Height - 1};
        case 2: return {0, y(rng), Width - 1, Height - 1};
        case 3: return {x(rng), 0, Width - 1, 0};
        case 4: return {Width - 1, 0, Width - 1, y(rng)};
        case 5: {
            const int px = x(rng), py = y(rng);
            return {px, py, px, py};
        }
        case 6: return {x(rng) - 50, y(rng) - 50, x(rng) + 50, y(rng) + 50};
        default: {
            int l = x(rng), r = x(rng), top = y(rng), bottom = y(rng);
            if (l > r) std::swap(l, r);
            if (top > bottom) std::swap(top, bottom);
            return {l, top, r, bottom};
        }
    }
}

// The steps ClipLine finds are the reference pixels in the box, in order.
TEST(LineClip, GivesTheWholeLinesPixelsInTheBox) {
    std::mt19937 rng(19);
    std::uniform_int_distribution<int> degenerate(0, 19);
    for (int n = 0; n < 4000; ++n) {
        const Point a = RandomPoint(rng);
        Point b = RandomPoint(rng);
        if (degenerate(rng) == 0) b = a;
        if (degenerate(rng) == 0) b = {a.x, b.y};
        if (degenerate(rng) == 0) b = {b.x, a.y};
        for (int k = 0; k < 8; ++k) {
            const Box box = RandomBox(rng);
            ASSERT_EQ(Clipped(a, b, box), Reference(a, b, box)) << Describe(a, b, box);
        }
    }
}

// Diagonals and near-diagonals, where the minor offset moves every step and
// a clip that misses by one step shows at once.
TEST(LineClip, SlopesOfOneAndNearOne) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> start(-30, 60), len(1, 400), wobble(-1, 1), sign(0, 1);
    for (int n = 0; n < 2000; ++n) {
        const Point a{start(rng), start(rng)};
        const int l = len(rng);
        const Point b{a.x + (sign(rng) ? l : -l), a.y + (sign(rng) ? l : -l) + wobble(rng)};
        const Box box = RandomBox(rng);
        ASSERT_EQ(Clipped(a, b, box), Reference(a, b, box)) << Describe(a, b, box);
    }
}

TEST(LineClip, EmptyBoxesAndDegenerateLinesHaveNoSteps) {
    const Point a{10, 10}, b{200, 150};
    EXPECT_TRUE(surface::ClipLine(a, b, 50, 0, 49, 100).Empty());
    EXPECT_TRUE(surface::ClipLine(a, b, 0, 50, 100, 49).Empty());
    EXPECT_TRUE(surface::ClipLine(a, a, 0, 0, 300, 300).Empty());
    EXPECT_TRUE(surface::ClipLine({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, 0, 0, 300, 300).Empty());
    // The end point is left out, also when the box holds nothing else.
    EXPECT_TRUE(surface::ClipLine(a, b, 200, 150, 200, 150).Empty());
    EXPECT_FALSE(surface::ClipLine(a, b, 10, 10, 10, 10).Empty());
}

// What the surface paints for a line drawn whole is the reference on the
// surface, so that the box-wise pixels above are those of Polyline.
TEST(LineClip, SurfaceLinesArePaintedByTheSameSteps) {
    std::mt19937 rng(3);
    Surface canvas(Width, Height);
    const Box whole{0, 0, Width - 1, Height - 1};
    for (int n = 0; n < 600; ++n) {
        const Point line[2] = {RandomPoint(rng), RandomPoint(rng)};
        canvas.SetPenColor(0x0000FF);
        canvas.Polyline(line, 2);
        std::vector<Pixel> painted;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (canvas.Pixel(x, y) == 0x0000FF) painted.push_back({x, y});
        std::vector<Pixel> expected = Reference(line[0], line[1], whole);
        std::sort(expected.begin(), expected.end(), [](const Pixel& p, const Pixel& q) {
            return std::make_pair(p.second, p.first) < std::make_pair(q.second, q.first);
        });
        ASSERT_EQ(painted, expected) << Describe(line[0], line[1], whole);
        canvas.SetPenColor(0xFFFFFF);
        canvas.Polyline(line, 2);
    }
}

}  // namespace
