// The console a frame dump draws on: offscreen, at the size of the screen,
// its main window active so that the set-up runs. One per process; the same
// declarations are implemented once for each generation of the console.
#pragma once

#include <cstdint>
#include <vector>

// The program's command line is program and word until the console closes.
void OpenDumpConsole(char* program, char* word, int width, int height);
void CloseDumpConsole();
// The surface as 0xRRGGBB words, row by row from the top left.
std::vector<std::uint32_t> ScreenPixels();
