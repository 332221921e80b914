// A GIF file as giflib reads it: the screen's size, the colour indices of
// its one picture and the global colour table. Empty (width 0) and a test
// failure if giflib cannot read it; a failure too if it holds more than one
// picture or the picture does not fill the screen.
#pragma once

#include <array>
#include <string>
#include <vector>

struct DecodedGif {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;                 // rows top first
    std::vector<std::array<unsigned char, 3>> colors;  // red, green, blue
    int Index(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    // The colour of a pixel as a colour value (red in the low byte).
    unsigned Color(int x, int y) const {
        const auto& c = colors[std::size_t(Index(x, y))];
        return c[0] | (c[1] << 8) | (unsigned(c[2]) << 16);
    }
};

DecodedGif DecodeGif(const std::string& path);
