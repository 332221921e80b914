/*
 * Brings the console up and takes it down again; font and palette come last, once CreateConsole
 * has made the surface.
 */
#include "support/OffscreenConsole.h"

#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"

OffscreenConsole::OffscreenConsole(int width, int height) {
    StartConsole();
    CreateConsole(width, height);
    PrepareConsole();
}

OffscreenConsole::~OffscreenConsole() {
    DestroyConsole();
    ShutDownConsole();
}

void PrepareConsole() {
    InitConsole("Courier", 10, 0);
    LoadDefaultPalette();
}
