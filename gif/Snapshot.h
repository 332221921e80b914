// A rectangle of the screen as a GIF file, its colour table the palette.
#pragma once

#include <string>
#include <vector>

// Both ends included; throws GifWriteError when the file cannot be written.
void SaveScreenAsGif(const std::string& fileName, int left, int top, int right, int bottom);

// The same into a file that replaces nothing, under the first of names that
// is free (see GifFileCreateNew); returns which name it took, or -1 when
// none was free.
int SaveScreenAsNewGif(const std::vector<std::string>& names, int left, int top, int right, int bottom);
