// A key press as the console's keyboard sees it, whatever window system
// reported it: the key's identity for the keys without a character
// (console/KeyCodes.h), the set of modifier keys, and the typed characters
// as Windows-1252 bytes.
#pragma once

#include <string>

namespace platform {

struct KeyPress {
    int key = 0;        // keys::KeyId
    int shift = 0;      // keys::ShiftFlag bits
    std::string chars;  // Windows-1252 bytes the key typed
};

}  // namespace platform
