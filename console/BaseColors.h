// The sixteen base colours and their places in the default palette, also
// for pictures drawn without a console (the star chart), which show the
// demonstration's colours.
#pragma once

#include <cstdint>

namespace basecolor {

enum : int {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

// Red, green, blue in 6-bit steps; the default palette scales them by Factor.
constexpr unsigned char Table[16][3] = {
    {0, 0, 0},    {0, 0, 40}, {0, 40, 0}, {0, 40, 40}, {40, 7, 7},   {40, 0, 40}, {40, 30, 0},  {49, 49, 49},
    {26, 26, 26}, {0, 0, 63}, {9, 63, 9}, {0, 63, 63}, {63, 10, 10}, {44, 0, 63}, {63, 63, 18}, {63, 63, 63},
};
constexpr int Factor = 4;

// The colour value (red in the low byte) the default palette shows for a
// base colour; its White is pure white.
constexpr std::uint32_t ColorValue(int index) {
    if (index == White) return 0xFFFFFF;
    return std::uint32_t(Factor * Table[index][0]) | std::uint32_t(Factor * Table[index][1]) << 8 |
           std::uint32_t(Factor * Table[index][2]) << 16;
}

}  // namespace basecolor
