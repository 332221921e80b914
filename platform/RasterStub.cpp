// Stands in for the rasterisers until they land: lines only, no arcs, ellipses or text.
#include "platform/EllipseRaster.h"
#include "platform/GlyphText.h"
namespace platform {
void RasterArc(const PixelBuffer&, int, int, int, int, int, int, int, int, PixelWord) {}
void RasterEllipse(const PixelBuffer&, int, int, int, int, bool, PixelWord, bool, PixelWord) {}
int TextWidth(const std::string& t) {
    return 8 * int(t.size());
}
int TextHeight() {
    return 15;
}
void RasterText(const PixelBuffer&, int, int, const std::string&, PixelWord) {}
}  // namespace platform
