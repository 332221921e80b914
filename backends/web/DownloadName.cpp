/*
 * Scans the UTF-8 bytes and refuses the name at the first character a download would replace; an
 * empty name passes.
 */
#include "backends/web/DownloadName.h"

#include <cstring>

namespace backends::web {

bool DownloadKeepsName(const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // strchr also matches the terminating zero, hence the c != 0 test.
        if (c < 0x20 || c == 0x7F || (c != 0 && std::strchr("\"~*/:<>?\\|", c) != nullptr)) return false;
        // U+0080..U+009F (C1 controls) and U+00AD (soft hyphen), as UTF-8.
        if (c == 0xC2 && i + 1 < name.size()) {
            // C2 AD is refused, C2 A0 passes.
            const unsigned char d = static_cast<unsigned char>(name[i + 1]);
            if ((d >= 0x80 && d <= 0x9F) || d == 0xAD) return false;
        }
    }
    return true;
}

}  // namespace backends::web
