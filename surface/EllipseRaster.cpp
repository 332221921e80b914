#include "surface/EllipseRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

// The ellipse inscribed in the box [left, right) x [top, bottom) is the
// continuous one touching the box's outer edges. A pixel belongs to the
// figure when its centre lies inside or on that ellipse; the outline is the
// figure's pixels that have a left, right, upper or lower neighbour outside
// it, the inside is the rest. Everything is exact integer arithmetic in
// doubled coordinates (pixel centres are odd there), so a figure depends on
// nothing but its box, is symmetric within it, and every row can be worked
// out on its own: only the rows and columns on the buffer cost anything.

namespace surface {

namespace {

using U128 = unsigned __int128;
using I128 = __int128;

// The ellipse of a box, in doubled coordinates.
struct Shape {
    std::int64_t top = 0, bottom = 0;  // rows [top, bottom)
    std::int64_t sumX = 0, sumY = 0;   // twice the centre
    std::uint64_t a = 0, b = 0;        // twice the semi-axes: the box's width and height
};

// Columns [lo, hi] of one row; empty while lo > hi.
struct Span {
    std::int64_t lo = 1, hi = 0;
    bool Empty() const { return lo > hi; }
};

// floor(n / 2) and ceil(n / 2) for any sign.
std::int64_t FloorHalf(std::int64_t n) {
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}
std::int64_t CeilHalf(std::int64_t n) {
    return -FloorHalf(-n);
}

// Largest r with r * r <= n, for n < 2^64.
std::uint64_t ISqrt(std::uint64_t n) {
    auto r = std::uint64_t(std::sqrt(static_cast<long double>(n)));
    while (U128(r) * r > n) --r;
    while (U128(r + 1) * (r + 1) <= n) ++r;
    return r;
}

// The shape of a box, its corners put in order; false when the box has no area.
bool MakeShape(int left, int top, int right, int bottom, Shape& s) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return false;
    s.top = top;
    s.bottom = bottom;
    s.sumX = std::int64_t(left) + right;
    s.sumY = std::int64_t(top) + bottom;
    s.a = std::uint64_t(std::int64_t(right) - left);
    s.b = std::uint64_t(std::int64_t(bottom) - top);
    return true;
}

// The same for n < 2^52, where a double holds n and its root exactly
// enough; the browser build computes long doubles and 128-bit products in
// software, and every figure on a screen takes this way.
std::uint64_t ISqrtSmall(std::uint64_t n) {
    auto r = std::uint64_t(std::sqrt(static_cast<double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

// The figure's columns in row y: the pixel centres u (doubled, from the
// centre) with b^2 u^2 + a^2 v^2 <= a^2 b^2, v the row's centre.
Span SpanAt(const Shape& s, std::int64_t y) {
    if (y < s.top || y >= s.bottom) return {};
    const std::int64_t v = 2 * y + 1 - s.sumY;
    const std::uint64_t bb = s.b * s.b;
    const std::uint64_t vv = std::uint64_t(v < 0 ? -v : v);
    // Boxes narrower and lower than 2^16: the product fits 64 bits.
    constexpr std::uint64_t Small = std::uint64_t(1) << 16;
    std::uint64_t root = 0;
    if (vv > 1) {
        if (s.a < Small && s.b < Small)
            root = ISqrtSmall(s.a * s.a * (bb - vv * vv) / bb);
        else
            root = ISqrt(std::uint64_t(U128(s.a * s.a) * (bb - vv * vv) / bb));
    }
    // The rows through the middle reach the box's sides and every row keeps
    // its middle pixels, so that even a flat figure touches all four sides.
    const std::uint64_t uMax = vv <= 1 ? s.a - 1 : std::max<std::uint64_t>(root, 1);
    return {CeilHalf(s.sumX - 1 - std::int64_t(uMax)), FloorHalf(s.sumX - 1 + std::int64_t(uMax))};
}

// Calls row(y, span, inside) for every row of the figure on the buffer, top
// to bottom; inside is the span's part whose pixels are not outline.
template <typename Row>
void ForEachRow(const PixelBuffer& buffer, const Shape& s, Row row) {
    const std::int64_t y0 = std::max<std::int64_t>(s.top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(s.bottom, buffer.height);
    if (y0 >= y1) return;
    Span above = SpanAt(s, y0 - 1), here = SpanAt(s, y0);
    for (std::int64_t y = y0; y < y1; ++y) {
        const Span below = SpanAt(s, y + 1);
        if (!here.Empty()) {
            // Empty when the row above or below is: its span is {1, 0}.
            const Span inside{std::max({here.lo + 1, above.lo, below.lo}),
                              std::min({here.hi - 1, above.hi, below.hi})};
            row(y, here, inside);
        }
        above = here;
        here = below;
    }
}

// Calls run(lo, hi) for the outline's pieces of a row: the span without its inside.
template <typename Run>
void OutlineRuns(Span here, Span inside, Run run) {
    if (inside.Empty()) {
        run(here.lo, here.hi);
        return;
    }
    run(here.lo, inside.lo - 1);
    run(inside.hi + 1, here.hi);
}

// Fills columns [lo, hi] of row y, clipped to the buffer.
void FillRun(const PixelBuffer& buffer, std::int64_t y, std::int64_t lo, std::int64_t hi, PixelWord colour,
             const ChangedRun& changed) {
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min<std::int64_t>(hi, std::int64_t(buffer.width) - 1);
    if (lo > hi) return;
    PixelWord* row = buffer.bits + y * buffer.stride;
    if (changed && std::any_of(row + lo, row + hi + 1, [colour](PixelWord w) { return w != colour; }))
        changed(int(y), int(lo), int(hi));
    std::fill(row + lo, row + hi + 1, colour);
}

// A direction on screen with y pointing up, so that counter-clockwise is
// the usual positive turn.
struct Direction {
    std::int64_t x = 0, y = 0;
};

I128 Cross(Direction p, Direction q) {
    return I128(p.x) * q.y - I128(p.y) * q.x;
}

// The directions from the centre whose counter-clockwise turn from the
// start ray is at most that of the end ray; both rays belong to the arc.
class Sweep {
public:
    Sweep(Direction start, Direction end) : s_(Usable(start)), e_(Usable(end)) {
        const I128 turn = Cross(s_, e_);
        const bool sameRay = turn == 0 && I128(s_.x) * e_.x + I128(s_.y) * e_.y > 0;
        kind_ = sameRay ? Kind::Whole : turn > 0 ? Kind::Narrow : Kind::Wide;
    }
    bool Whole() const { return kind_ == Kind::Whole; }
    bool Contains(Direction p) const {
        switch (kind_) {
            case Kind::Whole: return true;
            case Kind::Narrow: return Cross(s_, p) >= 0 && Cross(p, e_) >= 0;
            case Kind::Wide: return Cross(s_, p) >= 0 || Cross(p, e_) >= 0;
        }
        return true;
    }

private:
    // Narrow: less than half a turn; Wide: half a turn or more.
    enum class Kind { Whole, Narrow, Wide };
    // A ray through the centre itself points along growing x.
    static Direction Usable(Direction d) { return d.x == 0 && d.y == 0 ? Direction{1, 0} : d; }

    Direction s_, e_;
    Kind kind_ = Kind::Whole;
};

}  // namespace

void RasterArc(const PixelBuffer& buffer, int left, int top, int right, int bottom, int sx, int sy, int ex,
               int ey, PixelWord pen, const ChangedRun& changed) {
    Shape s;
    if (!MakeShape(left, top, right, bottom, s)) return;
    // Doubled like the pixel centres, measured from the same centre.
    const Sweep sweep({2 * std::int64_t(sx) - s.sumX, s.sumY - 2 * std::int64_t(sy)},
                      {2 * std::int64_t(ex) - s.sumX, s.sumY - 2 * std::int64_t(ey)});
    ForEachRow(buffer, s, [&](std::int64_t y, Span here, Span inside) {
        OutlineRuns(here, inside, [&](std::int64_t lo, std::int64_t hi) {
            if (sweep.Whole()) {
                FillRun(buffer, y, lo, hi, pen, changed);
                return;
            }
            lo = std::max<std::int64_t>(lo, 0);
            hi = std::min<std::int64_t>(hi, std::int64_t(buffer.width) - 1);
            PixelWord* row = buffer.bits + y * buffer.stride;
            const std::int64_t dy = s.sumY - (2 * y + 1);
            bool any = false;
            for (std::int64_t x = lo; x <= hi; ++x)
                if (sweep.Contains({2 * x + 1 - s.sumX, dy})) {
                    any |= row[x] != pen;
                    row[x] = pen;
                }
            if (any && changed) changed(int(y), int(lo), int(hi));
        });
    });
}

void RasterEllipse(const PixelBuffer& buffer, int left, int top, int right, int bottom, bool outline,
                   PixelWord pen, bool fill, PixelWord brush, const ChangedRun& changed) {
    Shape s;
    if ((!outline && !fill) || !MakeShape(left, top, right, bottom, s)) return;
    ForEachRow(buffer, s, [&](std::int64_t y, Span here, Span inside) {
        if (!outline) {
            FillRun(buffer, y, here.lo, here.hi, brush, changed);
            return;
        }
        if (fill && !inside.Empty()) FillRun(buffer, y, inside.lo, inside.hi, brush, changed);
        OutlineRuns(here, inside,
                    [&](std::int64_t lo, std::int64_t hi) { FillRun(buffer, y, lo, hi, pen, changed); });
    });
}

}  // namespace surface
