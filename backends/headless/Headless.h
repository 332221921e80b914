// The window system without a window: the surface lives in memory only. For the
// export tool and for tests that need no window system. Questions are
// answered with their proposed answer; messages go to standard error.
#pragma once

#include "console/Backend.h"

namespace backends::headless {

// This backend's record; also the program's LinkedBackend().
const console::Backend& Windowless();

// The size RunWindow gives the surface (1024 x 768 unless set).
void SetHeadlessScreen(int width, int height);

}  // namespace backends::headless
