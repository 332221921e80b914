// Measures of the input dialog's label font (Liberation Sans, bold, 15
// pixels, kerned), baked at build time, so that a platform without Qt sizes
// the dialog as the desktop does. Texts are Windows-1252 bytes.
#pragma once

#include <string>

namespace surface {

// Width of the text in pixels, as QFontMetrics::horizontalAdvance gives it.
int DialogTextWidth(const std::string& cp1252);
// Height of one line of the font, as QFontMetrics::height gives it.
int DialogTextHeight();

}  // namespace surface
