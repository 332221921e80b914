// The drawing surface of the main window: a plain buffer of 32-bit pixel
// words (PixelBuffer.h) the size of the screen, with the few operations the graphics
// console draws with, and a record of what changed since it was last shown.
//
// Colours cross this interface as colour values: red in the low byte, green
// in the second, blue in the third. Nothing is antialiased, so every painted
// pixel holds exactly one of the colours asked for.
#pragma once

#include "surface/EllipseRaster.h"
#include "surface/PixelBuffer.h"
#include "surface/Point.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace surface {

using ColorValue = std::uint32_t;

// A rectangle of pixels: columns left..left+width-1, rows top..top+height-1.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Colour values against the words of the buffer.
#ifdef __EMSCRIPTEN__
// The browser's canvas takes RGBA bytes, the colour value's own order.
inline PixelWord ToPixel(ColorValue c) {
    return 0xFF000000u | (c & 0xFFFFFF);
}
inline ColorValue FromPixel(PixelWord p) {
    return p & 0xFFFFFF;
}
#else
inline PixelWord ToPixel(ColorValue c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline ColorValue FromPixel(PixelWord p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
#endif

class Surface {
public:
    enum class BrushStyle { Solid, Clear };
    enum class PenStyle { Solid, Clear };

    // Damage is kept per tile of this many pixels square; the clock's stamps
    // (below) per block of BlockSize square, BlocksAcross blocks to a tile's
    // side. A tile's blocks are told as bits: bit (row * BlocksAcross +
    // column) for the block at that row and column of blocks in the tile.
    static constexpr int TileSize = 32;
    static constexpr int BlockSize = 8;
    static constexpr int BlocksAcross = TileSize / BlockSize;
    static constexpr std::uint32_t AllBlocks = (1u << (BlocksAcross * BlocksAcross)) - 1;

    Surface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizes the surface; the old contents stay at the top left, new area white.
    void Resize(int width, int height);

    ColorValue PenColor() const { return penColor_; }
    void SetPenColor(ColorValue c) { penColor_ = c; }
    PenStyle GetPenStyle() const { return penStyle_; }
    void SetPenStyle(PenStyle s) { penStyle_ = s; }
    ColorValue BrushColor() const { return brushColor_; }
    void SetBrushColor(ColorValue c) { brushColor_ = c; }
    BrushStyle GetBrushStyle() const { return brushStyle_; }
    void SetBrushStyle(BrushStyle s) { brushStyle_ = s; }
    ColorValue FontColor() const { return fontColor_; }
    void SetFontColor(ColorValue c) { fontColor_ = c; }

    // Texts are Windows-1252 bytes in the console font.
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    // Writes text with its top-left corner at (x, y); with a solid brush the
    // whole text cell is filled with the brush colour first.
    void TextOut(int x, int y, const std::string& text);

    // Fills with the brush colour; the right column and bottom row are excluded.
    void FillRect(int left, int top, int right, int bottom);
    // One-pixel polyline in the pen colour; the last point is not painted.
    void Polyline(const Point* points, int count);
    // Arc of the ellipse inscribed in the box, counter-clockwise from the ray
    // through (sx, sy) to the ray through (ex, ey); equal rays: whole ellipse.
    void Arc(int left, int top, int right, int bottom, int sx, int sy, int ex, int ey);
    // Ellipse inscribed in the box: outline in the pen colour, inside in the
    // brush colour (nothing inside with a clear brush).
    void Ellipse(int left, int top, int right, int bottom);

    ColorValue Pixel(int x, int y) const;
    void SetPixel(int x, int y, ColorValue c);

    // The pixels, for a window to show and a snapshot to read.
    const PixelWord* Row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    PixelBuffer Buffer() { return {pixels_.data(), width_, height_, width_}; }

    // The areas painted since the last call, as few rectangles as the tiles
    // give (runs of damaged tiles in a row of tiles), then forgotten.
    std::vector<Rect> TakeDamage();
    // The box around everything painted since the last TakeDamage.
    Rect DamageBounds() const;
    // Whether anything was painted since the last TakeDamage.
    bool HasDamage() const { return damagedTop_ <= damagedBottom_; }

    // Tiles are numbered row of tiles by row of tiles, from the top left.
    int TilesAcross() const { return tilesAcross_; }
    int TilesDown() const { return tilesDown_; }
    // Each paint also stamps the blocks it marks with the surface's clock,
    // so that a drawing which keeps its own record of some tiles (TraceIndex)
    // can tell what was painted since it last looked: Clock returns the time
    // now, and every later paint stamps a later one. The clock runs round in
    // 32 bits; a stamp counts as later for 2^31 ticks.
    std::uint32_t Clock() { return clock_++; }
    // The tile's blocks painted after the time since.
    std::uint32_t BlocksPaintedSince(int tile, std::uint32_t since) const;
    // Memory the stamps hold.
    std::size_t StampBytes() const {
        return (tileStamps_.capacity() + blockStamps_.capacity()) * sizeof(std::uint32_t);
    }
    // Another number for every surface and every size it was given: what a
    // record of its tiles belongs to.
    std::uint64_t Generation() const { return generation_; }
    // Paints, in colour c, the pixels of one tile that rows marks, in the
    // given blocks of it: bit i of rows[r] is the tile's column i in its row
    // r (TileSize rows).
    void PaintTileBits(int tile, const std::uint32_t* rows, std::uint32_t blocks, ColorValue c);

private:
    void MarkDamage(int left, int top, int right, int bottom);
    // A rasteriser's report of changed row pieces, marking their tiles.
    ChangedRun MarkChangedRun();
    void Line(Point a, Point b, PixelWord word);

    std::vector<PixelWord> pixels_;
    int width_ = 0;
    int height_ = 0;
    int tilesAcross_ = 0;
    int tilesDown_ = 0;
    // One flag per tile, rows of tiles first; the rows of tiles touched lie
    // in damagedTop_..damagedBottom_ (empty while top > bottom).
    std::vector<unsigned char> damaged_;
    int damagedTop_ = 0, damagedBottom_ = -1;
    // The clock when each tile, and each block (rows of blocks first), was last marked.
    std::vector<std::uint32_t> tileStamps_;
    std::vector<std::uint32_t> blockStamps_;
    int blocksAcross_ = 0;
    std::uint32_t clock_ = 1;
    std::uint64_t generation_ = 0;
    ColorValue penColor_ = 0;
    ColorValue brushColor_ = 0xFFFFFF;
    ColorValue fontColor_ = 0;
    PenStyle penStyle_ = PenStyle::Solid;
    BrushStyle brushStyle_ = BrushStyle::Solid;
};

}  // namespace surface
