/*
 * Turns a line into the range of steps that fall in a box, without walking the line. ClipLine
 * bounds the steps by the major axis, then solves the minor offset formula for the step through
 * CeilDiv. It also hands over the division state at the first step, from which the drawing loops
 * go on.
 */
#include "surface/LineRaster.h"

#include <algorithm>
#include <cstdlib>

namespace surface {

namespace {

using Wide = __int128;

// Smallest integer >= num / den for den > 0.
Wide CeilDiv(Wide num, Wide den) {
    Wide q = num / den;
    // Division drops the fraction towards zero, which is already the ceiling for a negative num:
    // -7 / 2 gives -3, but 7 / 2 gives 3 and needs the 1.
    if ((num % den != 0) && (num > 0)) q += 1;
    return q;
}

}  // namespace

LineSteps ClipLine(Point a, Point b, int left, int top, int right, int bottom) {
    LineSteps s;
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    if ((dx == 0 && dy == 0) || left > right || top > bottom) return s;
    s.xMajor = std::llabs(dx) >= std::llabs(dy);
    s.major = s.xMajor ? std::llabs(dx) : std::llabs(dy);
    s.minor = s.xMajor ? std::llabs(dy) : std::llabs(dx);
    s.majorSign = (s.xMajor ? dx : dy) < 0 ? -1 : 1;
    s.minorSign = (s.xMajor ? dy : dx) < 0 ? -1 : 1;
    s.m0 = s.xMajor ? a.x : a.y;
    s.n0 = s.xMajor ? a.y : a.x;
    const std::int64_t twoMajor = 2 * s.major, twoMinor = 2 * s.minor;

    std::int64_t lo = 0, hi = s.major - 1;
    s.offset = 0;
    s.rem = s.major;
    const bool inside = a.x >= left && a.y >= top && a.x <= right && a.y <= bottom && b.x >= left &&
                        b.y >= top && b.x <= right && b.y <= bottom;
    if (!inside) {
        const std::int64_t majorLo = s.xMajor ? left : top, majorHi = s.xMajor ? right : bottom;
        const std::int64_t minorLo = s.xMajor ? top : left, minorHi = s.xMajor ? bottom : right;
        // Steps that keep the major coordinate in the box.
        if (s.majorSign > 0) {
            lo = std::max(lo, majorLo - s.m0);
            hi = std::min(hi, majorHi - s.m0);
        } else {
            lo = std::max(lo, s.m0 - majorHi);
            hi = std::min(hi, s.m0 - majorLo);
        }
        // Minor offsets that keep the minor coordinate in it, turned into steps.
        const std::int64_t kLo = s.minorSign > 0 ? minorLo - s.n0 : s.n0 - minorHi;
        const std::int64_t kHi = s.minorSign > 0 ? minorHi - s.n0 : s.n0 - minorLo;
        if (kHi < 0) return s;
        // The offset stays 0 on a straight line, and twoMinor would be a zero divisor.
        if (s.minor == 0) {
            if (kLo > 0) return s;
        } else {
            // An offset of at least kLo needs 2*i*minor + major >= 2*major*kLo. With major 10,
            // minor 4 and kLo 2 that is i >= 30 / 8, so step 4. The product can pass 64 bits,
            // hence Wide.
            if (kLo > 0)
                lo = std::max<std::int64_t>(lo,
                                            std::int64_t(CeilDiv(Wide(twoMajor) * kLo - s.major, twoMinor)));
            hi = std::min<std::int64_t>(
                hi, std::int64_t(CeilDiv(Wide(twoMajor) * (kHi + 1) - s.major, twoMinor) - 1));
        }
        if (lo > hi) return s;
        const Wide num = Wide(twoMinor) * lo + s.major;
        s.offset = std::int64_t(num / twoMajor);
        s.rem = std::int64_t(num % twoMajor);
    }
    s.first = lo;
    s.last = hi;
    return s;
}

}  // namespace surface
