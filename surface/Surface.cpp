/*
 * Draws figures into one array of pixels and records where it did so. The operations clip to the
 * surface or leave that to a rasteriser, write words made by ToPixel, and pass bounds to
 * MarkDamage directly or through MarkChangedRun. MarkDamage keeps two records: tile flags, which
 * TakeDamage turns into rectangles and clears, and clock stamps on tiles and blocks, which
 * BlocksPaintedSince reads and TakeDamage leaves alone. Resize sets up the arrays behind both, so
 * the constructor only calls it.
 */
#include "surface/Surface.h"

#include "surface/EllipseRaster.h"
#include "surface/GlyphText.h"
#include "surface/LineRaster.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace surface {

namespace {

constexpr PixelWord WhiteWord = 0xFFFFFFFFu;

// Rounds up, so that a partly filled last tile counts: 33 pixels take (33 + 31) / 32 = 2 tiles.
int TilesFor(int pixels) {
    return (pixels + Surface::TileSize - 1) / Surface::TileSize;
}

bool Later(std::uint32_t stamp, std::uint32_t since) {
    // The difference wraps with the clock: stamp 2 against since 0xFFFFFFFE gives 4, so later.
    // Equal times give 0 and do not count, which TraceIndex::Draw needs for its own paint.
    return std::int32_t(stamp - since) > 0;
}

// The columns of a tile's row that lie in the blocks of one row of blocks (4 bits).
std::uint32_t BlockColumns(std::uint32_t blocksOfRow) {
    std::uint32_t columns = 0;
    // Blocks 0 and 2, for example, give 0x00FF00FF.
    for (int b = 0; b < Surface::BlocksAcross; ++b)
        if (blocksOfRow & (1u << b)) columns |= ((1u << Surface::BlockSize) - 1) << (b * Surface::BlockSize);
    return columns;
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
    // Row still reads the old array with the old width_, so the copy comes before either is
    // replaced. On construction both old sizes are 0 and nothing is copied.
    for (int y = 0; y < keepHeight; ++y) std::copy_n(Row(y), keepWidth, next.data() + std::size_t(y) * width);
    pixels_.swap(next);
    width_ = width;
    height_ = height;
    tilesAcross_ = TilesFor(width);
    tilesDown_ = TilesFor(height);
    damaged_.assign(std::size_t(tilesAcross_) * std::size_t(tilesDown_), 0);
    tileStamps_.assign(damaged_.size(), 0);
    blocksAcross_ = tilesAcross_ * BlocksAcross;
    blockStamps_.assign(std::size_t(blocksAcross_) * std::size_t(tilesDown_ * BlocksAcross), 0);
    // A new number even when the size stays the same, so TraceIndex::Draw starts afresh after any
    // resize.
    generation_ = ++Generations;
    // The old range may name rows of tiles that are gone, so it is emptied before the whole
    // surface is marked. The clock runs on.
    damagedTop_ = 0;
    damagedBottom_ = -1;
    MarkDamage(0, 0, width_ - 1, height_ - 1);
}

int Surface::TextWidth(const std::string& text) const {
    // The qualified name reaches the namespace's function; the bare one would find this member and
    // call itself forever.
    return surface::TextWidth(text);
}

int Surface::TextHeight(const std::string& /*text*/) const {
    return surface::TextHeight();
}

void Surface::TextOut(int x, int y, const std::string& text) {
    const int w = surface::TextWidth(text), h = surface::TextHeight();
    if (brushStyle_ == BrushStyle::Solid) FillRect(x, y, x + w, y + h);
    RasterText(Buffer(), x, y, text, ToPixel(fontColor_));
    // MarkDamage takes inclusive bounds, hence the - 1. The whole cell is marked, even with a
    // clear brush and whether or not a pixel changed.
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
    // Each line leaves out its end point, which the next one paints as its start, so only the last
    // point is missing. Two equal points in a row give no steps and paint nothing.
    for (int i = 0; i + 1 < count; ++i) Line(points[i], points[i + 1], word);
}

// The line of LineRaster.h, clipped to the surface.
void Surface::Line(Point a, Point b, PixelWord word) {
    const LineSteps s = ClipLine(a, b, 0, 0, width_ - 1, height_ - 1);
    if (s.Empty()) return;
    const std::int64_t twoMajor = 2 * s.major, twoMinor = 2 * s.minor;
    // The pixel at step `from` along the major and the minor axis.
    std::int64_t m = s.m0 + s.first * s.majorSign, n = s.n0 + s.offset * s.minorSign;
    const std::ptrdiff_t stride = width_;
    // A step along x moves the pointer by one pixel, a step along y by a whole row, signed by the
    // line's direction.
    const std::ptrdiff_t majorStep = s.xMajor ? s.majorSign : s.majorSign * stride;
    const std::ptrdiff_t minorStep = s.xMajor ? s.minorSign * stride : s.minorSign;
    PixelWord* p = pixels_.data() + (s.xMajor ? n * stride + m : m * stride + n);
    std::int64_t rem = s.rem;
    // Damage by pieces of one block's length, so that a long slanted line
    // marks the blocks along it, not the whole box around it; and only the
    // pieces that changed a pixel: a trace drawn again over itself shows
    // nothing new and must cost no copy to the window.
    for (std::int64_t from = s.first; from <= s.last; from += BlockSize) {
        // Pieces are counted from the first step, not from block borders: steps 3 to 20 give
        // 3..10, 11..18 and 19..20.
        const std::int64_t to = std::min<std::int64_t>(s.last, from + BlockSize - 1);
        const std::int64_t mFrom = m, nFrom = n;
        std::int64_t nTo = n;
        bool changed = false;
        for (std::int64_t i = from; i <= to; ++i) {
            changed |= *p != word;
            *p = word;
            // n may move on after the last pixel of the piece, so that pixel's minor coordinate is
            // kept here. mTo takes back the same overshoot on the major axis.
            nTo = n;
            p += majorStep;
            m += s.majorSign;
            rem += twoMinor;
            if (rem >= twoMajor) {
                rem -= twoMajor;
                p += minorStep;
                n += s.minorSign;
            }
        }
        if (!changed) continue;
        const std::int64_t mTo = m - s.majorSign;
        // Turns major and minor back into x and y. A line may run up or to the left, so the ends
        // are sorted below; MarkDamage drops bounds that are reversed.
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
    // Unlike in Arc, a clear pen does not end the call, since the inside may still have to be
    // filled.
    RasterEllipse(Buffer(), left, top, right, bottom, penStyle_ == PenStyle::Solid, ToPixel(penColor_),
                  brushStyle_ == BrushStyle::Solid, ToPixel(brushColor_), MarkChangedRun());
}

// The epicycle's circle moves every step while the orbits are drawn again
// over themselves; only the row pieces that changed reach the window.
ChangedRun Surface::MarkChangedRun() {
    // Both columns are inclusive. The callback holds this, so it must not outlive the surface.
    return [this](int y, int lo, int hi) { MarkDamage(lo, y, hi, y); };
}

std::uint32_t Surface::BlocksPaintedSince(int tile, std::uint32_t since) const {
    // MarkDamage stamps a tile whenever it stamps one of its blocks, so an old tile stamp rules
    // out all its blocks at once.
    if (!Later(tileStamps_[std::size_t(tile)], since)) return 0;
    const int tx = tile % tilesAcross_, ty = tile / tilesAcross_;
    std::uint32_t blocks = 0;
    for (int r = 0; r < BlocksAcross; ++r) {
        // Tile 7 on a surface 5 tiles across has tx 2 and ty 1, so its blocks are columns 8 to 11
        // in block rows 4 to 7.
        const std::uint32_t* row =
            blockStamps_.data() + std::size_t(ty * BlocksAcross + r) * blocksAcross_ + tx * BlocksAcross;
        for (int c = 0; c < BlocksAcross; ++c)
            if (Later(row[c], since)) blocks |= 1u << (r * BlocksAcross + c);
    }
    return blocks;
}

void Surface::PaintTileBits(int tile, const std::uint32_t* rows, std::uint32_t blocks, ColorValue c) {
    static_assert(TileSize == 32, "a row of a tile is one 32-bit word");
    const PixelWord word = ToPixel(c);
    const int left = (tile % tilesAcross_) * TileSize, top = (tile / tilesAcross_) * TileSize;
    // Tiles at the right and bottom edges may be cut short. A full width has its own case below
    // because shifting a 32-bit 1 by 32 is undefined; a width of 5 gives 0x1F.
    const int height = std::min(TileSize, height_ - top), width = std::min(TileSize, width_ - left);
    // Bits beyond the surface's last column are not pixels.
    const std::uint32_t onSurface = width == TileSize ? ~0u : (1u << width) - 1;
    for (int band = 0; band < BlocksAcross; ++band) {
        // Four bits of blocks choose the columns of this band: blocks 0x0020 gives 2 in band 1, so
        // columns 0xFF00.
        const std::uint32_t columns =
            onSurface & BlockColumns((blocks >> (band * BlocksAcross)) & ((1u << BlocksAcross) - 1));
        // Nothing is chosen in this band, and the bit counts below have no defined result for 0.
        if (columns == 0) continue;
        // In a tile cut short, end can be less than first: height 5 gives 8 and 5 in band 1. The
        // loop then does not run and nothing is marked.
        const int first = band * BlockSize, end = std::min(first + BlockSize, height);
        bool changed = false;
        for (int r = first; r < end; ++r) {
            PixelWord* row = pixels_.data() + std::size_t(top + r) * width_ + left;
            // Clearing the lowest set bit each time makes the loop run once per marked pixel, not
            // once per column.
            for (std::uint32_t bits = rows[r] & columns; bits != 0; bits &= bits - 1) {
                PixelWord& p = row[__builtin_ctz(bits)];
                changed |= p != word;
                p = word;
            }
        }
        // One changed pixel marks the band from its first to its last chosen column, with any
        // blocks between: columns 0x00FF00FF mark 0 to 23.
        if (changed)
            MarkDamage(left + __builtin_ctz(columns), top + first, left + 31 - __builtin_clz(columns),
                       top + end - 1);
    }
}

ColorValue Surface::Pixel(int x, int y) const {
    // Outside the surface the answer is 0, which is also the value of a black pixel.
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
    // Callers may pass bounds partly or wholly off the surface; without the clip the indices below
    // would leave the arrays.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (left > right || top > bottom) return;
    // Shifts: the bounds are on the surface, so not negative.
    constexpr int TileShift = 5, BlockShift = 3;
    static_assert(TileSize == 1 << TileShift && BlockSize == 1 << BlockShift, "powers of two");
    const int tx0 = left >> TileShift, tx1 = right >> TileShift;
    const int ty0 = top >> TileShift, ty1 = bottom >> TileShift;
    const std::uint32_t now = clock_;
    const int bx0 = left >> BlockShift, bx1 = right >> BlockShift;
    const int by0 = top >> BlockShift, by1 = bottom >> BlockShift;
    if (bx0 == bx1 && by0 == by1) {
        // Most marks are a row's piece of a figure, within one block: no loops.
        const std::size_t tile = std::size_t(ty0) * std::size_t(tilesAcross_) + std::size_t(tx0);
        damaged_[tile] = 1;
        tileStamps_[tile] = now;
        blockStamps_[std::size_t(by0) * std::size_t(blocksAcross_) + std::size_t(bx0)] = now;
    } else {
        // Tiles and blocks are filled by separate loops, as their ranges differ: columns 30 to 40
        // touch tiles 0 and 1 but blocks 3 to 5.
        for (int ty = ty0; ty <= ty1; ++ty) {
            const std::size_t first = std::size_t(ty) * std::size_t(tilesAcross_);
            std::memset(damaged_.data() + first + tx0, 1, std::size_t(tx1 - tx0 + 1));
            std::fill(tileStamps_.begin() + std::ptrdiff_t(first) + tx0,
                      tileStamps_.begin() + std::ptrdiff_t(first) + tx1 + 1, now);
        }
        for (int by = by0; by <= by1; ++by) {
            const std::size_t first = std::size_t(by) * std::size_t(blocksAcross_);
            std::fill(blockStamps_.begin() + std::ptrdiff_t(first) + bx0,
                      blockStamps_.begin() + std::ptrdiff_t(first) + bx1 + 1, now);
        }
    }
    // An empty range is replaced outright, because its resting top of 0 would win the min and
    // stretch the range up to the first row.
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
            // Only the last rectangle is compared. With two runs in each row of tiles that is the
            // neighbouring run, so neither grows and they stay separate.
            if (above != nullptr && above->left == r.left && above->width == r.width &&
                above->top + above->height == r.top)
                above->height += r.height;
            else
                rects.push_back(r);
        }
    }
    // The flags in the walked rows are 0 by now, so the range can be emptied.
    damagedTop_ = 0;
    damagedBottom_ = -1;
    return rects;
}

Rect Surface::DamageBounds() const {
    // With no tile flagged these values stay as they are, right less than left, and the result is
    // an empty Rect.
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
    // Top and bottom need no search: MarkDamage widens the range only to rows where it flags a
    // tile.
    const int x = left * TileSize, y = damagedTop_ * TileSize;
    // On a surface 100 wide, tiles 1 to 3 give x 32 and width min(100, 128) - 32 = 68.
    return Rect{x, y, std::min(width_, (right + 1) * TileSize) - x,
                std::min(height_, (damagedBottom_ + 1) * TileSize) - y};
}

}  // namespace surface
