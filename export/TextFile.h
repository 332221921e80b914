// A text file (CSV, SVG) written through the GIF writer's safe file: into a
// temporary file beside the target, renamed over it only when complete.
#pragma once

#include <string>

// Throws GifWriteError, whose text names the file and the reason.
void WriteTextFile(const std::string& fileName, const std::string& text);
