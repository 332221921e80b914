// Integer arcs and ellipses inscribed in a box: the right column and the
// bottom row of the box are excluded, like every rectangle of the console.
// Pixels off the buffer are skipped; the same call paints the same pixels
// every time, so a figure is erased by drawing it again in the background.
#pragma once

#include "surface/PixelBuffer.h"

#include <functional>

namespace surface {

// Told of every piece of a row in which a figure changed a pixel: row y,
// columns lo..hi on the buffer. A window copies only what changed.
using ChangedRun = std::function<void(int y, int lo, int hi)>;

// Outline of the ellipse inscribed in [left, right) x [top, bottom), from the
// ray through (sx, sy) counter-clockwise (as seen on screen) to the ray
// through (ex, ey), both rays from the box's centre; equal rays give the
// whole ellipse.
void RasterArc(const PixelBuffer& buffer, int left, int top, int right, int bottom, int sx, int sy, int ex,
               int ey, PixelWord pen, const ChangedRun& changed = {});

// The ellipse inscribed in the box: its inside in brush (if fill), then its
// outline in pen (if outline).
void RasterEllipse(const PixelBuffer& buffer, int left, int top, int right, int bottom, bool outline,
                   PixelWord pen, bool fill, PixelWord brush, const ChangedRun& changed = {});

}  // namespace surface
