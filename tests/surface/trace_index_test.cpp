// The trace index must leave exactly the pixels of drawing every segment of
// its polylines again, in order, whatever else the frames paint before and
// after them and however the polylines change: growing by a point, cut
// short, started again, changed in the middle, recoloured, on a surface
// that changes size. Each frame is drawn on two surfaces, once through the
// index and once segment by segment, and the two must be equal.
#include "surface/Surface.h"
#include "surface/TraceIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

using surface::Point;
using surface::Surface;
using surface::TraceIndex;

struct Trace {
    std::vector<Point> points;
    surface::ColorValue color;
    int jump;
};

// What drawing the traces whole does: each segment with the surface's line.
void DrawWhole(Surface& s, const std::vector<Trace>& traces) {
    for (const Trace& t : traces) {
        s.SetPenColor(t.color);
        for (std::size_t k = 0; k + 1 < t.points.size(); ++k) {
            if (t.jump > 0 && std::llabs(std::int64_t(t.points[k + 1].x) - t.points[k].x) >= t.jump) continue;
            s.Polyline(&t.points[k], 2);
        }
    }
}

void DrawIndexed(TraceIndex& index, Surface& s, const std::vector<Trace>& traces) {
    std::vector<TraceIndex::Path> paths;
    for (const Trace& t : traces) paths.push_back({t.points.data(), int(t.points.size()), t.color, t.jump});
    index.Draw(s, paths.data(), int(paths.size()));
}

bool SamePixels(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    return true;
}

std::vector<surface::PixelWord> Pixels(const Surface& s) {
    return {s.Row(0), s.Row(0) + std::size_t(s.Width()) * s.Height()};
}

// The frame's other drawings, the same on both surfaces: the moving parts
// of a step, drawn before or after the traces.
class Painter {
public:
    explicit Painter(std::mt19937& rng) : rng_(rng) {}
    void Paint(Surface& a, Surface& b) {
        const int n = std::uniform_int_distribution<int>(0, 3)(rng_);
        for (int i = 0; i < n; ++i) {
            const int kind = std::uniform_int_distribution<int>(0, 3)(rng_);
            const surface::ColorValue c = Colour();
            const int w = a.Width(), h = a.Height();
            std::uniform_int_distribution<int> x(-20, w + 20), y(-20, h + 20);
            const int x0 = x(rng_), y0 = y(rng_), x1 = x(rng_), y1 = y(rng_);
            for (Surface* s : {&a, &b}) {
                s->SetPenColor(c);
                s->SetBrushColor(c);
                const Point line[2] = {{x0, y0}, {x1, y1}};
                switch (kind) {
                    case 0: s->Polyline(line, 2); break;
                    case 1: s->FillRect(x0, y0, x0 + (x1 & 15), y0 + (y1 & 15)); break;
                    case 2: s->Ellipse(x0, y0, x0 + (x1 & 63), y0 + (y1 & 63)); break;
                    default: s->SetPixel(x0, y0, c); break;
                }
            }
        }
    }
    surface::ColorValue Colour() {
        static const surface::ColorValue colours[] = {0xFFFFFF, 0x000000, 0x0000FF, 0xFF0000, 0x808080};
        return colours[std::uniform_int_distribution<int>(0, 4)(rng_)];
    }

private:
    std::mt19937& rng_;
};

// How a polyline changes from one frame to the next.
void Change(std::mt19937& rng, Trace& t, int width, int height) {
    std::uniform_int_distribution<int> kind(0, 99), x(-30, width + 30), y(-30, height + 30);
    // Close to p, which may be the point off any scale.
    auto near = [&](const Point& p) {
        std::uniform_int_distribution<int> d(-12, 12);
        auto move = [&](int v) {
            return int(std::clamp<std::int64_t>(std::int64_t(v) + d(rng), INT_MIN, INT_MAX));
        };
        return Point{move(p.x), move(p.y)};
    };
    const int k = kind(rng);
    if (k < 70 || t.points.empty()) {
        // The run's usual frame: one more point, close to the last.
        t.points.push_back(t.points.empty() ? Point{x(rng), y(rng)} : near(t.points.back()));
    } else if (k < 74) {
        t.points.push_back({INT_MAX, INT_MAX});  // a point off any scale
    } else if (k < 78) {
        t.points.push_back({x(rng), y(rng)});  // a jump across the surface
    } else if (k < 82) {
        t.points.push_back(t.points.back());  // standing still
    } else if (k < 86) {
        t.points.resize(t.points.size() / 2);  // cut short
    } else if (k < 89) {
        t.points.resize(std::min<std::size_t>(t.points.size(), 1));  // started again
    } else if (k < 94) {
        t.points[std::uniform_int_distribution<std::size_t>(0, t.points.size() - 1)(rng)] = {x(rng), y(rng)};
    } else if (k < 97) {
        for (int i = 0; i < 20; ++i) t.points.push_back(near(t.points.back()));
    } else {
        t.color ^= 0x00FF00;
    }
}

void RunFrames(unsigned seed, int width, int height, int frames) {
    std::mt19937 rng(seed);
    Painter painter(rng);
    auto indexed = std::make_unique<Surface>(width, height);
    auto whole = std::make_unique<Surface>(width, height);
    TraceIndex scene, strip;
    // Two drawn together, like the scene's traces, and one on its own later
    // in the frame with a jump, like the strip's.
    std::vector<Trace> traces = {{{}, 0x0000FF, 0}, {{}, 0xFF0000, 0}};
    std::vector<Trace> last = {{{}, 0x0000FF, 40}};
    for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", frame " << f);
        const int event = std::uniform_int_distribution<int>(0, 199)(rng);
        if (event == 0) {
            width = std::uniform_int_distribution<int>(1, 260)(rng);
            height = std::uniform_int_distribution<int>(1, 200)(rng);
            indexed->Resize(width, height);
            whole->Resize(width, height);
        } else if (event == 1) {
            // Another surface, the old one's contents copied.
            auto next = std::make_unique<Surface>(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) next->SetPixel(x, y, indexed->Pixel(x, y));
            indexed = std::move(next);
        } else if (event == 2 && traces.size() < 3) {
            traces.push_back({{}, 0x00FF00, 0});
        } else if (event == 3 && traces.size() > 1) {
            traces.pop_back();
        }
        for (Trace& t : traces) Change(rng, t, width, height);
        for (Trace& t : last) Change(rng, t, width, height);

        const auto before = Pixels(*indexed);
        indexed->TakeDamage();
        painter.Paint(*indexed, *whole);
        DrawIndexed(scene, *indexed, traces);
        DrawWhole(*whole, traces);
        painter.Paint(*indexed, *whole);
        DrawIndexed(strip, *indexed, last);
        DrawWhole(*whole, last);
        painter.Paint(*indexed, *whole);
        ASSERT_TRUE(SamePixels(*indexed, *whole));

        // Everything the frame changed is in the surface's damage.
        if (before.size() == std::size_t(width) * height && event != 1) {
            std::vector<bool> covered(before.size(), false);
            for (const surface::Rect& r : indexed->TakeDamage())
                for (int y = r.top; y < r.top + r.height; ++y)
                    for (int x = r.left; x < r.left + r.width; ++x)
                        covered[std::size_t(y) * width + x] = true;
            const auto after = Pixels(*indexed);
            for (std::size_t p = 0; p < after.size(); ++p)
                ASSERT_TRUE(after[p] == before[p] || covered[p]) << "pixel " << p % width << "," << p / width;
        }
    }
}

TEST(TraceIndex, GivesThePixelsOfDrawingEverySegmentAgain) {
    for (unsigned seed = 1; seed <= 12; ++seed) RunFrames(seed, 200, 150, 400);
}

// Traces much longer than the tiles hold, as a run's are at its end.
TEST(TraceIndex, LongTracesOnAWholeScreen) {
    RunFrames(99, 400, 300, 2500);
}

// A frame in which nothing else was painted and the traces are the same
// paints nothing; one more point paints only the tiles of its segment.
TEST(TraceIndex, PaintsOnlyWhatChanged) {
    Surface s(640, 480);
    TraceIndex index;
    std::vector<Point> points;
    for (int k = 0; k < 2000; ++k) points.push_back({320 + (k * 7) % 200 - 100, 240 + (k * 13) % 150 - 75});
    TraceIndex::Path path{points.data(), 1000, 0x0000FF, 0};
    index.Draw(s, &path, 1);
    s.TakeDamage();
    index.Draw(s, &path, 1);
    EXPECT_FALSE(s.HasDamage());

    // A pixel painted over in one tile: that tile is painted again.
    const Point hit = points[500];
    s.SetPixel(hit.x, hit.y, 0xFFFFFF);
    s.TakeDamage();
    index.Draw(s, &path, 1);
    EXPECT_EQ(s.Pixel(hit.x, hit.y), 0x0000FFu);
    const std::vector<surface::Rect> repainted = s.TakeDamage();
    ASSERT_EQ(repainted.size(), 1u);
    EXPECT_LE(repainted[0].width * repainted[0].height, Surface::TileSize * Surface::TileSize);

    // A far segment added: only the tiles along it.
    points[1000] = {600, 20};
    path.count = 1001;
    index.Draw(s, &path, 1);
    int area = 0;
    for (const surface::Rect& r : s.TakeDamage()) area += r.width * r.height;
    EXPECT_GT(area, 0);
    EXPECT_LE(area, 24 * Surface::TileSize * Surface::TileSize);
}

}  // namespace
