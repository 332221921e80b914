// Arcs and ellipses that paint nothing. Linked into the dump ahead of the
// raster library, these take the place of its ellipse rasteriser, so that a
// frame holds only lines, texts and fills: the pixels that must match the
// Qt-painted program's exactly.
#include "surface/EllipseRaster.h"

namespace surface {

void RasterArc(const PixelBuffer&, int, int, int, int, int, int, int, int, PixelWord, const ChangedRun&) {}

void RasterEllipse(const PixelBuffer&, int, int, int, int, bool, PixelWord, bool, PixelWord, const ChangedRun&) {}

}  // namespace surface
