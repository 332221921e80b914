// A copy of the console's surface, to compare one moment with another.
#pragma once

#include "surface/Surface.h"

#include <vector>

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<surface::PixelWord> words;  // rows top first

    surface::ColorValue Pixel(int x, int y) const {
        return surface::FromPixel(words[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
    }
    bool operator==(const Frame& o) const {
        return width == o.width && height == o.height && words == o.words;
    }
    bool operator!=(const Frame& o) const { return !(*this == o); }
};

// The surface as it is now.
Frame CopyFrame();
