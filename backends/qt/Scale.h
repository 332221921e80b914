// The desktop's scale on a high-resolution screen (Xft.dpi, or Qt's own
// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS) taken as a whole number, so
// that each of the program's pixels becomes a square of whole screen pixels
// with no smoothing; the surface and the snapshots keep the program's pixels.
#pragma once

namespace backends::qt {

// Before the application object is made.
void UseWholeNumberScale();

}  // namespace backends::qt
