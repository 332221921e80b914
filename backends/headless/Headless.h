// The window system without a window: the surface lives in memory only. For the
// export tool and for tests that need no window system. Questions are
// answered with their proposed answer unless answers are given; messages
// go to standard error.
#pragma once

#include "console/Backend.h"

#include <string>

namespace backends::headless {

// This backend's record; also the program's LinkedBackend().
const console::Backend& Windowless();

// The size RunWindow gives the surface (1024 x 768 unless set).
void SetHeadlessScreen(int width, int height);

// The answers the next questions get, one character each, in turn (as if
// typed into the selected edit box); the questions after them get the
// proposed answer again.
void SetHeadlessAnswers(const std::string& answers);

}  // namespace backends::headless
