// Text in the console font (Liberation Mono at 13 pixels, not antialiased),
// drawn from a glyph table baked at build time. Texts are Windows-1252 bytes.
#pragma once

#include "surface/PixelBuffer.h"

#include <string>

namespace surface {

// Width of the text's cell in pixels.
int TextWidth(const std::string& text);
// Height of a text cell (one line of the font).
int TextHeight();
// Paints the text's glyph pixels in pen, the cell's top-left corner at
// (x, y); nothing else of the cell is touched.
void RasterText(const PixelBuffer& buffer, int x, int y, const std::string& text, PixelWord pen);

}  // namespace surface
