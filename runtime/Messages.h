// The parts of the user's messages that come from outside the program: the
// system's error numbers, said in German, and names and words as the user
// gave them, made safe to print. Messages are UTF-8 from here on.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// The German reason for errno value errorNumber, as it ends a message
// ("Die Datei ... konnte nicht geschrieben werden: REASON"). Every number
// has one; those no tool of the program meets fall back to their number.
std::string ErrorReason(int errorNumber);

// A file name or a word as the user gave it, with its bytes unchanged
// (whatever their encoding), except that control characters, which would
// act on a terminal instead of being shown, become visible escapes such as
// "\x1B": C0, DEL, and the C1 range, raw or in UTF-8.
std::string Printable(std::string_view bytes);

}  // namespace runtime
