// A pixel buffer for the raster tests, framed by a margin of guard pixels
// inside the same allocation (the rows are longer than the buffer), so that
// a write off the buffer shows up as a changed guard pixel.
#pragma once

#include "surface/PixelBuffer.h"

#include <cstddef>
#include <vector>

constexpr surface::PixelWord White = 0xFFFFFFFF;
constexpr surface::PixelWord Black = 0xFF000000;
constexpr surface::PixelWord Red = 0xFFFF0000;
constexpr surface::PixelWord Guard = 0xFF00FF00;

class Picture {
public:
    Picture(int width, int height, surface::PixelWord background = White)
        : width_(width),
          height_(height),
          stride_(width + 2 * Margin),
          pixels_(std::size_t(stride_) * (height + 2 * Margin), Guard) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Ref(x, y) = background;
    }

    // The buffer the rasterisers draw into.
    surface::PixelBuffer Buffer() { return {&Ref(0, 0), width_, height_, stride_}; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    surface::PixelWord At(int x, int y) const {
        return pixels_[std::size_t((y + Margin) * stride_ + x + Margin)];
    }
    bool Painted(int x, int y) const { return At(x, y) != White; }
    // Number of buffer pixels holding the colour.
    int Count(surface::PixelWord colour) const {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) n += At(x, y) == colour;
        return n;
    }
    // True while no pixel of the frame around the buffer has been written.
    bool GuardsIntact() const {
        for (int y = -Margin; y < height_ + Margin; ++y)
            for (int x = -Margin; x < width_ + Margin; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < width_ && y < height_;
                if (!inside && At(x, y) != Guard) return false;
            }
        return true;
    }

private:
    static constexpr int Margin = 8;
    surface::PixelWord& Ref(int x, int y) {
        return pixels_[std::size_t((y + Margin) * stride_ + x + Margin)];
    }

    int width_, height_, stride_;
    std::vector<surface::PixelWord> pixels_;
};
