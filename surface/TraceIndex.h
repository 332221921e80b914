// Polylines that every frame draws whole over what the frame drew before
// them: the traces of a run, which grow by a segment a frame and would cost
// more with every frame if they were drawn again. The index keeps, for each
// tile of the surface, the pixels each polyline covers there (Surface::
// Polyline's pixels, which LineRaster.h finds tile by tile). A frame then
// paints only the tiles that were painted since the polylines were last
// drawn and those where segments came or went, each polyline after the one
// before as drawing them whole would: in any other tile, drawing them again
// would change no pixel.
#pragma once

#include "surface/Point.h"
#include "surface/Surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace surface {

class TraceIndex {
public:
    struct Path {
        const Point* points = nullptr;
        // Points; a segment joins each to the next.
        int count = 0;
        ColorValue color = 0;
        // Above 0: no segment joins points that lie this many columns apart or more.
        int jump = 0;
        // Leading points that the caller knows to be those of the last Draw,
        // which are then not compared again.
        int kept = 0;
    };

    // Draws the paths onto the surface in their order. The points are
    // compared with the last call's; from the first that differs on, the
    // path is drawn anew, and so is everything on a surface the index has
    // not drawn on at its size.
    void Draw(Surface& surface, const Path* paths, int count);
    // Segments of path i that passed the jump test in the last Draw.
    int Joined(int path) const;
    // Memory the index holds.
    std::size_t Bytes() const;

private:
    using Mask = std::array<std::uint32_t, Surface::TileSize>;
    struct Stored {
        std::vector<Point> points;
        ColorValue color = 0;
        int jump = 0;
        int joined = 0;
        // Per tile, its entry in masks or -1; the tiles with an entry.
        std::vector<std::int32_t> maskOf;
        std::vector<Mask> masks;
        std::vector<std::int32_t> tiles;
    };

    void Reset(const Surface& surface, int paths);
    void Clear(Stored& s);
    void Sync(Stored& s, const Path& path);
    void Cut(Stored& s, int keep);
    void Add(Stored& s, int segment);
    bool Joins(const Stored& s, int segment) const;
    Mask& MaskOf(Stored& s, int tile);
    void MarkDirty(int tile, std::uint32_t blocks);

    std::vector<Stored> paths_;
    std::uint64_t generation_ = 0;
    int width_ = 0, height_ = 0, across_ = 0;
    // The surface's clock after the last Draw.
    std::uint32_t drawnAt_ = 0;
    // Per tile, the blocks to paint again (Surface::BlocksPaintedSince); the tiles with any.
    std::vector<std::uint32_t> dirty_;
    std::vector<std::int32_t> dirtyTiles_;
    std::vector<unsigned char> rebuild_;
};

}  // namespace surface
