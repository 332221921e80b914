// A view of 32-bit pixels in rows: what the rasterisers draw into. The
// pixels are opaque words in the layout the window system shows as is:
// 0xFFRRGGBB on the desktop, RGBA bytes in the browser (Canvas.h converts).
#pragma once

#include <cstddef>
#include <cstdint>

namespace surface {

using PixelWord = std::uint32_t;

struct PixelBuffer {
    PixelWord* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // pixels from one row to the next
};

}  // namespace surface
