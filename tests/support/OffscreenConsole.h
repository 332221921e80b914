// The console as the program entry leaves it, on a surface in memory of a
// given size: Courier 10 and the default palette. Needs no window system;
// lives as long as the object.
#pragma once

class OffscreenConsole {
public:
    OffscreenConsole(int width, int height);
    ~OffscreenConsole();
    OffscreenConsole(const OffscreenConsole&) = delete;
    OffscreenConsole& operator=(const OffscreenConsole&) = delete;
};

// The console's set-up after the surface exists: font and palette.
void PrepareConsole();
