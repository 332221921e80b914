// A Qt key event as the console's keyboard sees it.
#pragma once

#include "console/Backend.h"

class QKeyEvent;

namespace backends::qt {

console::KeyPress TranslateKey(const QKeyEvent& event);

}  // namespace backends::qt
