/*
 * Keeps paths as bit masks per tile, so that a frame repaints only tiles where something changed.
 * Draw first brings the masks up to date: Sync finds the first changed point, Cut takes out the
 * segments from there on and Add puts in the new ones. It then asks the surface which blocks were
 * painted over since, and paints the dirty tiles from the masks. A path's masks and tiles run in
 * parallel, and maskOf leads from a tile to its entry or holds -1.
 */
#include "surface/TraceIndex.h"

#include "surface/LineRaster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace surface {

namespace {

constexpr int TileShift = 5;
static_assert(Surface::TileSize == 1 << TileShift, "tiles of 32 pixels");

// The records grow by this many more at a time, not by doubling: a trace
// grows by a point a frame, and memory held beyond it would be wasted.
template <class Vector>
void MakeRoom(Vector& v, std::size_t size, std::size_t more) {
    // With room for 1024 points and 1024 more asked for, the 1025th point reserves 2049.
    if (size > v.capacity()) v.reserve(size + more);
}

// The first index at which the two runs of points differ, or n; memcmp
// first, a block at a time, for long runs.
int FirstDifference(const Point* a, const Point* b, int n) {
    constexpr int Block = 512;
    int i = 0;
    while (i < n) {
        const int len = std::min(Block, n - i);
        // A Point is two 32-bit integers without padding, so equal bytes mean equal points. A
        // difference at 700 ends this loop at i = 512, and the next one goes on from there.
        if (std::memcmp(a + i, b + i, std::size_t(len) * sizeof(Point)) != 0) break;
        i += len;
    }
    for (; i < n; ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return i;
    return n;
}

}  // namespace

void TraceIndex::Reset(const Surface& surface, int paths) {
    // Fresh records: what the old ones held is not kept.
    std::vector<Stored>(std::size_t(paths)).swap(paths_);
    generation_ = surface.Generation();
    width_ = surface.Width();
    height_ = surface.Height();
    across_ = surface.TilesAcross();
    const std::size_t tiles = std::size_t(across_) * std::size_t(surface.TilesDown());
    for (Stored& s : paths_) s.maskOf.assign(tiles, -1);
    dirty_.assign(tiles, 0);
    rebuild_.assign(tiles, 0);
    dirtyTiles_.clear();
    drawnAt_ = 0;
}

void TraceIndex::MarkDirty(int tile, std::uint32_t blocks) {
    std::uint32_t& d = dirty_[std::size_t(tile)];
    // 0 means the tile is not listed yet, so blocks must have a bit set, or the tile would be
    // listed again.
    if (d == 0) dirtyTiles_.push_back(tile);
    d |= blocks;
}

// Forgets the path; the pixels it drew stay as they are, so its tiles are
// painted again with the other paths.
void TraceIndex::Clear(Stored& s) {
    for (std::int32_t t : s.tiles) {
        MarkDirty(t, Surface::AllBlocks);
        s.maskOf[std::size_t(t)] = -1;
    }
    s.tiles.clear();
    s.masks.clear();
    s.points.clear();
    s.joined = 0;
}

bool TraceIndex::Joins(const Stored& s, int segment) const {
    const Point &a = s.points[std::size_t(segment)], &b = s.points[std::size_t(segment) + 1];
    // Only the distance in x counts: with a jump of 100, points at x 10 and 110 are not joined. A
    // jump of 0 or less joins all points.
    return s.jump <= 0 || std::llabs(std::int64_t(b.x) - a.x) < s.jump;
}

// Finds the path's mask for a tile or adds an empty one. The reference holds only until the next
// call for the same path, since adding a mask may move the array.
TraceIndex::Mask& TraceIndex::MaskOf(Stored& s, int tile) {
    std::int32_t& m = s.maskOf[std::size_t(tile)];
    if (m < 0) {
        m = std::int32_t(s.masks.size());
        MakeRoom(s.masks, s.masks.size() + 1, 256);
        s.masks.push_back(Mask{});
        s.tiles.push_back(tile);
    }
    return s.masks[std::size_t(m)];
}

// Puts the pixels of the segment into the masks of its tiles.
void TraceIndex::Add(Stored& s, int segment) {
    if (!Joins(s, segment)) return;
    // Counted before clipping, so a segment wholly off the surface counts too.
    ++s.joined;
    const LineSteps steps = ClipLine(s.points[std::size_t(segment)], s.points[std::size_t(segment) + 1], 0, 0,
                                     width_ - 1, height_ - 1);
    int last = -1;
    Mask* mask = nullptr;
    ForEachLinePixel(steps, [&](int x, int y) {
        const int tile = (y >> TileShift) * across_ + (x >> TileShift);
        if (tile != last) {
            mask = &MaskOf(s, tile);
            last = tile;
        }
        // Pixel (45, 70) lies in tile column 1 and tile row 2, at column 13 and row 6 there: bit
        // 13 of word 6, in block 0 * 4 + 1 = 1.
        const int column = x & (Surface::TileSize - 1), row = y & (Surface::TileSize - 1);
        (*mask)[std::size_t(row)] |= 1u << column;
        MarkDirty(tile,
                  1u << (row / Surface::BlockSize * Surface::BlocksAcross + column / Surface::BlockSize));
    });
}

// Keeps the first `keep` segments. The tiles the others reached are put
// together again from the segments kept, each clipped to the tile.
void TraceIndex::Cut(Stored& s, int keep) {
    const int segments = std::max(int(s.points.size()) - 1, 0);
    if (keep >= segments) return;
    if (keep <= 0) {
        // Clear empties the points too, but Sync still needs the unchanged ones: if point 1 is the
        // first to differ, keep is 0 and point 0 must survive.
        std::vector<Point> points;
        points.swap(s.points);
        Clear(s);
        s.points.swap(points);
        return;
    }
    const int lastColumn = (width_ - 1) >> TileShift, lastRow = (height_ - 1) >> TileShift;
    // The tiles of a segment's box on the surface: calls visit(tile).
    auto forTilesOfBox = [&](int segment, auto visit) {
        const Point &a = s.points[std::size_t(segment)], &b = s.points[std::size_t(segment) + 1];
        const int x0 = std::max(std::min(a.x, b.x), 0), x1 = std::min(std::max(a.x, b.x), width_ - 1);
        const int y0 = std::max(std::min(a.y, b.y), 0), y1 = std::min(std::max(a.y, b.y), height_ - 1);
        if (x0 > x1 || y0 > y1) return;
        for (int ty = y0 >> TileShift; ty <= std::min(y1 >> TileShift, lastRow); ++ty)
            for (int tx = x0 >> TileShift; tx <= std::min(x1 >> TileShift, lastColumn); ++tx)
                visit(ty * across_ + tx);
    };
    std::vector<std::int32_t> again;
    for (int k = keep; k < segments; ++k) {
        if (!Joins(s, k)) continue;
        --s.joined;
        forTilesOfBox(k, [&](int tile) {
            // The box may cover tiles where the path has no mask; these are passed over. rebuild_
            // keeps a tile from being listed twice.
            if (rebuild_[std::size_t(tile)] || s.maskOf[std::size_t(tile)] < 0) return;
            rebuild_[std::size_t(tile)] = 1;
            again.push_back(tile);
            s.masks[std::size_t(s.maskOf[std::size_t(tile)])].fill(0);
            MarkDirty(tile, Surface::AllBlocks);
        });
    }
    for (int k = 0; k < keep; ++k) {
        if (!Joins(s, k)) continue;
        forTilesOfBox(k, [&](int tile) {
            if (!rebuild_[std::size_t(tile)]) return;
            const int left = (tile % across_) << TileShift, top = (tile / across_) << TileShift;
            const int right = std::min(left + Surface::TileSize, width_) - 1;
            const int bottom = std::min(top + Surface::TileSize, height_) - 1;
            // Clipping to the tile gives the same pixels as the whole line has there, so the mask
            // comes out as Add would have made it.
            const LineSteps steps =
                ClipLine(s.points[std::size_t(k)], s.points[std::size_t(k) + 1], left, top, right, bottom);
            Mask& mask = s.masks[std::size_t(s.maskOf[std::size_t(tile)])];
            ForEachLinePixel(steps, [&](int x, int y) { mask[std::size_t(y - top)] |= 1u << (x - left); });
        });
    }
    // The next Cut, for whichever path, expects these flags to be 0.
    for (std::int32_t t : again) rebuild_[std::size_t(t)] = 0;
}

void TraceIndex::Sync(Stored& s, const Path& path) {
    const int before = int(s.points.size()), now = std::max(path.count, 0);
    const int common = std::min(before, now);
    // The first path.kept points are not compared, so the caller must not have changed them. The
    // count is clamped to what both sides hold.
    const int kept = std::min(std::max(path.kept, 0), common);
    const int first = kept + FirstDifference(s.points.data() + kept, path.points + kept, common - kept);
    if (first == before && first == now) return;
    // Segment k joins points k and k + 1: those up to the one before the
    // first changed point stay.
    const int keep = std::max(first - 1, 0);
    // Cut finds the tiles of the dropped segments from the old points, so it must run before they
    // are overwritten. If point 3 is the first changed, segments 0 and 1 stay and segment 2, which
    // ends there, is redone.
    Cut(s, keep);
    MakeRoom(s.points, std::size_t(now), 1024);
    s.points.resize(std::size_t(now));
    std::copy(path.points + first, path.points + now, s.points.begin() + first);
    for (int k = keep; k + 1 < now; ++k) Add(s, k);
}

void TraceIndex::Draw(Surface& surface, const Path* paths, int count) {
    if (surface.Generation() != generation_ || std::size_t(count) != paths_.size()) Reset(surface, count);
    for (int i = 0; i < count; ++i) {
        Stored& s = paths_[std::size_t(i)];
        if (s.color != paths[i].color || s.jump != paths[i].jump) {
            // This empties the stored points as well, so Sync below adds the whole path again
            // under the new jump.
            Clear(s);
            s.color = paths[i].color;
            s.jump = paths[i].jump;
        }
        Sync(s, paths[i]);
    }
    for (const Stored& s : paths_)
        for (std::int32_t t : s.tiles) {
            const std::uint32_t painted = surface.BlocksPaintedSince(t, drawnAt_);
            if (painted != 0) MarkDirty(t, painted);
        }
    for (std::int32_t t : dirtyTiles_) {
        // Paths with a mask here are painted whether they changed or not, in their order, so that
        // later ones stay on top.
        for (const Stored& s : paths_) {
            const std::int32_t m = s.maskOf[std::size_t(t)];
            if (m >= 0)
                surface.PaintTileBits(t, s.masks[std::size_t(m)].data(), dirty_[std::size_t(t)], s.color);
        }
        dirty_[std::size_t(t)] = 0;
    }
    dirtyTiles_.clear();
    // Read after painting: at clock 7 the paint above is stamped 7, drawnAt_ becomes 7 and the
    // next paint is stamped 8. Read before, this paint would look like someone else's in the next
    // Draw.
    drawnAt_ = surface.Clock();
}

int TraceIndex::Joined(int path) const {
    return paths_[std::size_t(path)].joined;
}

std::size_t TraceIndex::Bytes() const {
    // Adds up capacities, not sizes, so the spare room from MakeRoom is counted.
    std::size_t bytes = sizeof *this + paths_.capacity() * sizeof(Stored) +
                        dirty_.capacity() * sizeof(std::uint32_t) + rebuild_.capacity() +
                        dirtyTiles_.capacity() * sizeof(std::int32_t);
    for (const Stored& s : paths_)
        bytes += s.points.capacity() * sizeof(Point) + s.maskOf.capacity() * sizeof(std::int32_t) +
                 s.masks.capacity() * sizeof(Mask) + s.tiles.capacity() * sizeof(std::int32_t);
    return bytes;
}

}  // namespace surface
