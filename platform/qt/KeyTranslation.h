// A Qt key event as the console's keyboard sees it.
#pragma once

#include "platform/KeyPress.h"

class QKeyEvent;

namespace platform {

KeyPress TranslateKey(const QKeyEvent& event);

}  // namespace platform
