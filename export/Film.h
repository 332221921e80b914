// The demonstration's frames as an animated GIF: drawn step by step by the
// demonstration's own code on a surface in memory (the window system
// without a window), at the given size, as the window would show them; for a
// slide without the texts that speak of keys, unless asked for.
#pragma once

#include "export/Pace.h"

#include <stdexcept>
#include <string>

struct FilmRequest {
    std::string FileName;
    std::string Word;  // the preset word, as the demonstration's command line
    int Width = 0, Height = 0;
    int Steps = 0;  // steps of the animation from the start of a run
    int Every = 1;  // a frame after every this many steps, the first step included
    int DaysPerSecond = DefaultDaysPerSecond;
    // The texts that speak of keys; a film for a slide goes without them.
    bool KeyTexts = false;
};

int FilmFrames(const FilmRequest& request);

// An end signal (Ctrl+C, Ctrl+\, SIGTERM, SIGHUP) came while the film was made;
// what() is a German sentence (UTF-8) naming the file.
class FilmInterrupted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Draws and writes the film; throws GifWriteError when the file cannot be
// written and FilmInterrupted when an end signal comes (see
// runtime/Signals.h): no file is left either way, but a stream (a pipe,
// standard output) has had what was written of it. Needs the console started
// (StartConsole) and no console running.
void WriteFilm(const FilmRequest& request);
