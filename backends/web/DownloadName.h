// Which file names a browser's download keeps as they are. Plain C++, so
// that it is tested natively too.
#pragma once

#include <string>

namespace backends::web {

// Whether a download offered under name (UTF-8, no folder) arrives under
// that very name. Chromium replaces the characters " ~ * / : < > ? \ |,
// control characters and invisible format characters (the soft hyphen among
// them) wherever they stand; Firefox a subset of these.
bool DownloadKeepsName(const std::string& name);

}  // namespace backends::web
