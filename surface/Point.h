// A pixel position on the surface, or off it anywhere in the 32-bit range.
#pragma once

#include <cstdint>

namespace surface {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

}  // namespace surface
