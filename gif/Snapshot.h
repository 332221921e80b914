// A rectangle of the screen as a GIF file, its colour table the palette.
#pragma once

#include <string>

// Both ends included; throws GifWriteError when the file cannot be written.
void SaveScreenAsGif(const std::string& fileName, int left, int top, int right, int bottom);
