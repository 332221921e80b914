// A view of 32-bit pixels in rows: what the rasterisers draw into. The
// pixels are 0xFFRRGGBB words, the layout a window system can show as is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

using PixelWord = std::uint32_t;

struct PixelBuffer {
    PixelWord* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // pixels from one row to the next
};

}  // namespace platform
