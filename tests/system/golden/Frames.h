// The frames that show whether a picture of the program changed: every
// preset word at two screen sizes, each run's frame at time 0 and after a
// few steps, two of them also at the end of a whole trace, taken through
// the real set-up and the real tick.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Run {
    std::string word;  // the command-line preset
    int width = 0;
    int height = 0;
};

struct Frame {
    std::string name;  // word, size and step, e.g. "Marsgeozentrisch_1024x768_0050"
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

std::vector<Run> Runs();

// Starts the console and the run and hands each frame over while the screen
// still shows it (so that a snapshot of the screen belongs to the frame).
// Once per process: the program's state is that of a fresh start.
void RunFrames(char* program, const Run& run, const std::function<void(const Frame&)>& take);
