#include "surface/Surface.h"

#include "surface/EllipseRaster.h"
#include "surface/GlyphText.h"
#include "surface/LineRaster.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace surface {

namespace {

constexpr PixelWord WhiteWord = 0xFFFFFFFFu;

int TilesFor(int pixels) {
    return (pixels + Surface::TileSize - 1) / Surface::TileSize;
}

// Surfaces are made and resized on the program's one thread, and test
// programs may make them on several.
std::atomic<std::uint64_t> Generations{0};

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
    stamps_.assign(damaged_.size(), 0);
    generation_ = ++Generations;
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

// The line of LineRaster.h, clipped to the surface.
void Surface::Line(Point a, Point b, PixelWord word) {
    const LineSteps s = ClipLine(a, b, 0, 0, width_ - 1, height_ - 1);
    if (s.Empty()) return;
    const std::int64_t twoMajor = 2 * s.major, twoMinor = 2 * s.minor;
    const std::int64_t m = s.m0 + s.first * s.majorSign;
    const std::int64_t n = s.n0 + s.offset * s.minorSign;
    const std::int64_t x = s.xMajor ? m : n, y = s.xMajor ? n : m;
    const std::ptrdiff_t stride = width_;
    const std::ptrdiff_t majorStep = s.xMajor ? s.majorSign : s.majorSign * stride;
    const std::ptrdiff_t minorStep = s.xMajor ? s.minorSign * stride : s.minorSign;
    PixelWord* p = pixels_.data() + y * stride + x;
    std::int64_t rem = s.rem;
    // Damage by pieces of one tile's length, so that a long slanted line
    // marks the tiles along it, not the whole box around it; and only the
    // pieces that changed a pixel: a trace drawn again over itself shows
    // nothing new and must cost no copy to the window.
    for (std::int64_t from = s.first; from <= s.last; from += TileSize) {
        const std::int64_t to = std::min<std::int64_t>(s.last, from + TileSize - 1);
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
        const std::int64_t mFrom = s.m0 + from * s.majorSign, mTo = s.m0 + to * s.majorSign;
        const std::int64_t nFrom = s.n0 + MinorAt(s, from) * s.minorSign;
        const std::int64_t nTo = s.n0 + MinorAt(s, to) * s.minorSign;
        const std::int64_t x0 = s.xMajor ? mFrom : nFrom, x1 = s.xMajor ? mTo : nTo;
        const std::int64_t y0 = s.xMajor ? nFrom : mFrom, y1 = s.xMajor ? nTo : mTo;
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

void Surface::PaintTileBits(int tile, const std::uint32_t* rows, ColorValue c) {
    static_assert(TileSize == 32, "a row of a tile is one 32-bit word");
    const PixelWord word = ToPixel(c);
    const int left = (tile % tilesAcross_) * TileSize, top = (tile / tilesAcross_) * TileSize;
    const int height = std::min(TileSize, height_ - top), width = std::min(TileSize, width_ - left);
    // Bits beyond the surface's last column are not pixels.
    const std::uint32_t columns = width == TileSize ? ~0u : (1u << width) - 1;
    bool changed = false;
    for (int r = 0; r < height; ++r) {
        PixelWord* row = pixels_.data() + std::size_t(top + r) * width_ + left;
        for (std::uint32_t bits = rows[r] & columns; bits != 0; bits &= bits - 1) {
            PixelWord& p = row[__builtin_ctz(bits)];
            changed |= p != word;
            p = word;
        }
    }
    if (changed) MarkDamage(left, top, left + width - 1, top + height - 1);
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
        const std::size_t first = std::size_t(ty) * tilesAcross_;
        std::fill(damaged_.begin() + first + tx0, damaged_.begin() + first + tx1 + 1, 1);
        std::fill(stamps_.begin() + first + tx0, stamps_.begin() + first + tx1 + 1, clock_);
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
