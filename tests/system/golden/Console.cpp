// The dump console on the surface in memory: the console made the way the
// program's window makes it, without a window.
#include "DumpConsole.h"

#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "runtime/Program.h"
#include "surface/Surface.h"

void OpenDumpConsole(char* program, char* word, int width, int height) {
    char* argv[] = {program, word, nullptr};
    runtime::SetArguments(2, argv);
    StartConsole();
    CreateConsole(width, height);
    InitConsole("Courier", 10, 0);
    LoadDefaultPalette();
}

void CloseDumpConsole() {
    DestroyConsole();
    ShutDownConsole();
    runtime::SetArguments(0, nullptr);
}

std::vector<std::uint32_t> ScreenPixels() {
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(Canvas->Width()) * std::size_t(Canvas->Height()));
    for (int y = 0; y < Canvas->Height(); ++y) {
        const surface::PixelWord* row = Canvas->Row(y);
        for (int x = 0; x < Canvas->Width(); ++x) out.push_back(row[x] & 0xFFFFFF);
    }
    return out;
}
