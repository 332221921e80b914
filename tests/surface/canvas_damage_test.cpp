// The damage a drawing leaves must hold every pixel it changed (or a frame
// would show stale pixels), and for outlines only the tiles along them (or
// every step would copy the whole screen).
#include "surface/Surface.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using surface::Surface;

// True for the pixels inside one of the rectangles.
std::vector<bool> Covered(const std::vector<surface::Rect>& rects, int width, int height) {
    std::vector<bool> covered(std::size_t(width) * height, false);
    for (const surface::Rect& r : rects)
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) covered[std::size_t(y) * width + x] = true;
    return covered;
}

std::vector<surface::PixelWord> Pixels(const Surface& c) {
    return {c.Row(0), c.Row(0) + std::size_t(c.Width()) * c.Height()};
}

int CountDamaged(const std::vector<surface::Rect>& rects) {
    int n = 0;
    for (const surface::Rect& r : rects) n += r.width * r.height;
    return n;
}

enum class Shape { Arc, Outline, Filled, Line };

// Random figures and lines of every size, partly or wholly off the surface;
// after each, every changed pixel must lie in the damage.
TEST(CanvasDamage, HoldsEveryChangedPixel) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(-300, 700), kind(0, 3), colour(0, 0xFFFFFF);
    Surface canvas(400, 300);
    canvas.TakeDamage();
    for (int i = 0; i < 400; ++i) {
        const auto before = Pixels(canvas);
        const int l = coord(random), t = coord(random), r = coord(random), b = coord(random);
        canvas.SetPenColor(colour(random));
        canvas.SetBrushColor(colour(random));
        const Shape shape = Shape(kind(random));
        canvas.SetBrushStyle(shape == Shape::Filled ? Surface::BrushStyle::Solid : Surface::BrushStyle::Clear);
        const surface::Point line[2] = {{l, t}, {r, b}};
        if (shape == Shape::Arc)
            canvas.Arc(l, t, r, b, coord(random), coord(random), coord(random), coord(random));
        else if (shape == Shape::Line)
            canvas.Polyline(line, 2);
        else
            canvas.Ellipse(l, t, r, b);
        const auto after = Pixels(canvas);
        const auto covered = Covered(canvas.TakeDamage(), canvas.Width(), canvas.Height());
        for (std::size_t p = 0; p < after.size(); ++p)
            ASSERT_TRUE(before[p] == after[p] || covered[p])
                << "figure " << i << " (" << l << "," << t << ")-(" << r << "," << b << ") changed pixel "
                << p % canvas.Width() << "," << p / canvas.Width() << " outside its damage";
    }
}

// A large circle, drawn and erased as the epicycle is every step, damages
// the tiles along it: well under half of its box; drawn again over itself,
// nothing.
TEST(CanvasDamage, LargeOutlineMarksTilesAlongIt) {
    Surface canvas(1920, 1080);
    canvas.TakeDamage();
    canvas.SetBrushStyle(Surface::BrushStyle::Clear);
    const int box = 900 * 900;
    canvas.Ellipse(400, 100, 1300, 1000);
    EXPECT_LT(CountDamaged(canvas.TakeDamage()), box / 3);
    canvas.Ellipse(400, 100, 1300, 1000);
    EXPECT_EQ(CountDamaged(canvas.TakeDamage()), 0);
    canvas.SetPenColor(0x00FF00);
    canvas.Arc(400, 100, 1300, 1000, 0, 0, 0, 0);
    EXPECT_LT(CountDamaged(canvas.TakeDamage()), box / 3);
}

// A trace drawn again over itself changes nothing and must not be copied to
// the window again; a line that changes one piece marks that piece only.
TEST(CanvasDamage, LineDrawnAgainLeavesNoDamage) {
    Surface canvas(1920, 1080);
    const surface::Point line[] = {{10, 10}, {1900, 1000}};
    canvas.SetPenColor(0x0000FF);
    canvas.Polyline(line, 2);
    EXPECT_FALSE(canvas.TakeDamage().empty());
    canvas.Polyline(line, 2);
    EXPECT_TRUE(canvas.TakeDamage().empty());
    canvas.SetPixel(955, 505, 0xFFFFFF);
    canvas.TakeDamage();
    canvas.Polyline(line, 2);
    const auto damage = canvas.TakeDamage();
    EXPECT_GT(CountDamaged(damage), 0);
    EXPECT_LE(CountDamaged(damage), 4 * Surface::TileSize * Surface::TileSize);
}

}  // namespace
