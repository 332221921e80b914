// The surface's one-pixel line from a towards b, b itself not painted. Step
// i along the major axis (0 <= i < major) takes the minor offset
// floor((2*i*minor + major) / (2*major)), so a line drawn again between the
// same points covers exactly the same pixels; frames are erased by drawing
// them again in white. ClipLine finds the steps that land in a box
// arithmetically: they give exactly the pixels of the whole line inside the
// box, and endpoints far off cost nothing.
#pragma once

#include "surface/Point.h"

#include <cstdint>

namespace surface {

struct LineSteps {
    bool xMajor = true;
    int majorSign = 1, minorSign = 1;
    std::int64_t major = 0, minor = 0;
    // a's coordinates along the major and the minor axis.
    std::int64_t m0 = 0, n0 = 0;
    // The steps inside the box, none when first > last; at step first the
    // minor offset and what is left of its division, as the loop keeps it.
    std::int64_t first = 0, last = -1;
    std::int64_t offset = 0, rem = 0;
    bool Empty() const { return first > last; }
};

// The steps of the line whose pixels lie in columns left..right and rows
// top..bottom (inclusive; an empty box has none).
LineSteps ClipLine(Point a, Point b, int left, int top, int right, int bottom);

// Calls visit(x, y) for each pixel of the steps, in the line's order.
template <class Visit>
void ForEachLinePixel(const LineSteps& s, Visit visit) {
    std::int64_t m = s.m0 + s.first * s.majorSign, n = s.n0 + s.offset * s.minorSign, rem = s.rem;
    const std::int64_t twoMajor = 2 * s.major, twoMinor = 2 * s.minor;
    for (std::int64_t i = s.first; i <= s.last; ++i) {
        if (s.xMajor)
            visit(int(m), int(n));
        else
            visit(int(n), int(m));
        m += s.majorSign;
        rem += twoMinor;
        if (rem >= twoMajor) {
            rem -= twoMajor;
            n += s.minorSign;
        }
    }
}

}  // namespace surface
