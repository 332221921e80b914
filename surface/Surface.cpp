#include "surface/Surface.h"

#include "surface/EllipseRaster.h"
#include "surface/GlyphText.h"

#include <algorithm>
#include <cstdlib>

namespace surface {

namespace {

using Wide = __int128;

constexpr PixelWord WhiteWord = 0xFFFFFFFFu;

// Smallest integer >= num / den for den > 0.
Wide CeilDiv(Wide num, Wide den) {
    Wide q = num / den;
    if ((num % den != 0) && (num > 0)) q += 1;
    return q;
}

// (twoMinor * step + major) / twoMajor for step >= 0: where a line's minor
// coordinate stands after step steps. 64 bits hold the product for every
// line shorter than 2^30 pixels, which is every line the program draws; the
// wide form, which the browser build can only compute in software, is left
// to lines from far off the surface.
std::int64_t MinorSteps(std::int64_t twoMinor, std::int64_t major, std::int64_t twoMajor, std::int64_t step) {
    constexpr std::int64_t Short = std::int64_t(1) << 30;
    if (major < Short && step < Short) return (twoMinor * step + major) / twoMajor;
    return std::int64_t((Wide(twoMinor) * step + major) / twoMajor);
}

int TilesFor(int pixels) {
    return (pixels + Surface::TileSize - 1) / Surface::TileSize;
}

}  // namespace

Surface::Surface(int width, int height) {
    Resize(width, height);
}

void Surface::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<PixelWord> next(std::size_t(width) * std::size_t(height), WhiteWord);
    const int keepWidth = std::min(width, width_), keepHeight = std::min(height, height_);
    for (int y = 0; y < keepHeight; ++y) std::copy_n(Row(y), keepWidth, next.data() + std::size_t(y) * width);
    pixels_.swap(next);
    width_ = width;
    height_ = height;
    tilesAcross_ = TilesFor(width);
    tilesDown_ = TilesFor(height);
    damaged_.assign(std::size_t(tilesAcross_) * std::size_t(tilesDown_), 0);
    damagedTop_ = 0;
    damagedBottom_ = -1;
    MarkDamage(0, 0, width_ - 1, height_ - 1);
}

int Surface::TextWidth(const std::string& text) const {
    return surface::TextWidth(text);
}

int Surface::TextHeight(const std::string& /*text*/) const {
    return surface::TextHeight();
}

void Surface::TextOut(int x, int y, const std::string& text) {
    const int w = surface::TextWidth(text), h = surface::TextHeight();
    if (brushStyle_ == BrushStyle::Solid) FillRect(x, y, x + w, y + h);
    RasterText(Buffer(), x, y, text, ToPixel(fontColor_));
    MarkDamage(x, y, x + w - 1, y + h - 1);
}

void Surface::FillRect(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    const PixelWord word = ToPixel(brushColor_);
    for (int y = top; y < bottom; ++y) {
        PixelWord* row = pixels_.data() + std::size_t(y) * width_;
        std::fill(row + left, row + right, word);
    }
    MarkDamage(left, top, right - 1, bottom - 1);
}

void Surface::Polyline(const Point* points, int count) {
    if (penStyle_ == PenStyle::Clear || count < 2) return;
    const PixelWord word = ToPixel(penColor_);
    for (int i = 0; i + 1 < count; ++i) Line(points[i], points[i + 1], word);
}

// Integer line from a towards b, b itself not painted. Pixel i along the
// major axis takes minor offset floor((2*i*minor + major) / (2*major)), so a
// line drawn again between the same points covers exactly the same pixels;
// frames are erased by drawing them again in white. A line that leaves the
// surface is clipped arithmetically to the steps on it, which gives the
// same pixels as drawing it whole, and endpoints far off cost nothing.
void Surface::Line(Point a, Point b, PixelWord word) {
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    if (dx == 0 && dy == 0) return;
    const std::int64_t width = width_, height = height_;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
    const std::int64_t m0 = xMajor ? a.x : a.y;
    const std::int64_t n0 = xMajor ? a.y : a.x;

    std::int64_t lo = 0, hi = major - 1, k = 0, rem = major;
    const bool inside = a.x >= 0 && a.y >= 0 && a.x < width && a.y < height && b.x >= 0 && b.y >= 0 &&
                        b.x < width && b.y < height;
    if (!inside) {
        const std::int64_t majorSize = xMajor ? width : height;
        const std::int64_t minorSize = xMajor ? height : width;
        // Steps that keep the major coordinate on the surface.
        if (majorSign > 0) {
            lo = std::max<std::int64_t>(lo, -m0);
            hi = std::min<std::int64_t>(hi, majorSize - 1 - m0);
        } else {
            lo = std::max<std::int64_t>(lo, m0 - (majorSize - 1));
            hi = std::min<std::int64_t>(hi, m0);
        }
        // Minor offsets that keep the minor coordinate on it, turned into steps.
        const std::int64_t kLo = minorSign > 0 ? -n0 : n0 - (minorSize - 1);
        const std::int64_t kHi = minorSign > 0 ? minorSize - 1 - n0 : n0;
        if (kHi < 0) return;
        if (minor == 0) {
            if (kLo > 0) return;
        } else {
            if (kLo > 0)
                lo =
                    std::max<std::int64_t>(lo, std::int64_t(CeilDiv(Wide(twoMajor) * kLo - major, twoMinor)));
            hi = std::min<std::int64_t>(
                hi, std::int64_t(CeilDiv(Wide(twoMajor) * (kHi + 1) - major, twoMinor) - 1));
        }
        if (lo > hi) return;
        const Wide num = Wide(twoMinor) * lo + major;
        k = std::int64_t(num / twoMajor);
        rem = std::int64_t(num % twoMajor);
    }

    const std::int64_t m = m0 + lo * majorSign;
    const std::int64_t n = n0 + k * minorSign;
    const std::int64_t x = xMajor ? m : n, y = xMajor ? n : m;
    const std::ptrdiff_t stride = width_;
    const std::ptrdiff_t majorStep = xMajor ? majorSign : majorSign * stride;
    const std::ptrdiff_t minorStep = xMajor ? minorSign * stride : minorSign;
    PixelWord* p = pixels_.data() + y * stride + x;
    // Damage by pieces of one tile's length, so that a long slanted line
    // marks the tiles along it, not the whole box around it; and only the
    // pieces that changed a pixel: a trace drawn again over itself shows
    // nothing new and must cost no copy to the window.
    for (std::int64_t from = lo; from <= hi; from += TileSize) {
        const std::int64_t to = std::min<std::int64_t>(hi, from + TileSize - 1);
        bool changed = false;
        for (std::int64_t i = from; i <= to; ++i) {
            changed |= *p != word;
            *p = word;
            p += majorStep;
            rem += twoMinor;
            if (rem >= twoMajor) {
                rem -= twoMajor;
                p += minorStep;
            }
        }
        if (!changed) continue;
        const std::int64_t mFrom = m0 + from * majorSign, mTo = m0 + to * majorSign;
        const std::int64_t nFrom = n0 + MinorSteps(twoMinor, major, twoMajor, from) * minorSign;
        const std::int64_t nTo = n0 + MinorSteps(twoMinor, major, twoMajor, to) * minorSign;
        const std::int64_t x0 = xMajor ? mFrom : nFrom, x1 = xMajor ? mTo : nTo;
        const std::int64_t y0 = xMajor ? nFrom : mFrom, y1 = xMajor ? nTo : mTo;
        MarkDamage(int(std::min(x0, x1)), int(std::min(y0, y1)), int(std::max(x0, x1)),
                   int(std::max(y0, y1)));
    }
}

void Surface::Arc(int left, int top, int right, int bottom, int sx, int sy, int ex, int ey) {
    if (penStyle_ == PenStyle::Clear) return;
    RasterArc(Buffer(), left, top, right, bottom, sx, sy, ex, ey, ToPixel(penColor_), MarkChangedRun());
}

void Surface::Ellipse(int left, int top, int right, int bottom) {
    RasterEllipse(Buffer(), left, top, right, bottom, penStyle_ == PenStyle::Solid, ToPixel(penColor_),
                  brushStyle_ == BrushStyle::Solid, ToPixel(brushColor_), MarkChangedRun());
}

// The epicycle's circle moves every step while the orbits are drawn again
// over themselves; only the row pieces that changed reach the window.
ChangedRun Surface::MarkChangedRun() {
    return [this](int y, int lo, int hi) { MarkDamage(lo, y, hi, y); };
}

ColorValue Surface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return FromPixel(Row(y)[x]);
}

void Surface::SetPixel(int x, int y, ColorValue c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = ToPixel(c);
    MarkDamage(x, y, x, y);
}

// Inclusive bounds, clipped here.
void Surface::MarkDamage(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (left > right || top > bottom) return;
    const int tx0 = left / TileSize, tx1 = right / TileSize;
    const int ty0 = top / TileSize, ty1 = bottom / TileSize;
    for (int ty = ty0; ty <= ty1; ++ty) {
        unsigned char* row = damaged_.data() + std::size_t(ty) * tilesAcross_;
        std::fill(row + tx0, row + tx1 + 1, 1);
    }
    if (damagedTop_ > damagedBottom_) {
        damagedTop_ = ty0;
        damagedBottom_ = ty1;
    } else {
        damagedTop_ = std::min(damagedTop_, ty0);
        damagedBottom_ = std::max(damagedBottom_, ty1);
    }
}

std::vector<Rect> Surface::TakeDamage() {
    std::vector<Rect> rects;
    for (int ty = damagedTop_; ty <= damagedBottom_; ++ty) {
        unsigned char* row = damaged_.data() + std::size_t(ty) * tilesAcross_;
        const int top = ty * TileSize, h = std::min(height_, top + TileSize) - top;
        for (int tx = 0; tx < tilesAcross_;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < tilesAcross_ && row[tx]) row[tx++] = 0;
            const int left = first * TileSize;
            const Rect r{left, top, std::min(width_, tx * TileSize) - left, h};
            // A run just like the one above it makes that one taller.
            Rect* above = rects.empty() ? nullptr : &rects.back();
            if (above != nullptr && above->left == r.left && above->width == r.width &&
                above->top + above->height == r.top)
                above->height += r.height;
            else
                rects.push_back(r);
        }
    }
    damagedTop_ = 0;
    damagedBottom_ = -1;
    return rects;
}

Rect Surface::DamageBounds() const {
    int left = tilesAcross_, right = -1;
    for (int ty = damagedTop_; ty <= damagedBottom_; ++ty) {
        const unsigned char* row = damaged_.data() + std::size_t(ty) * tilesAcross_;
        for (int tx = 0; tx < tilesAcross_; ++tx)
            if (row[tx]) {
                left = std::min(left, tx);
                right = std::max(right, tx);
            }
    }
    if (right < left) return Rect{};
    const int x = left * TileSize, y = damagedTop_ * TileSize;
    return Rect{x, y, std::min(width_, (right + 1) * TileSize) - x,
                std::min(height_, (damagedBottom_ + 1) * TileSize) - y};
}

}  // namespace surface
