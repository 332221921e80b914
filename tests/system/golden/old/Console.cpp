// The dump console on the Qt surface: the test console, its window shown
// and active, the pixels read from the surface's image.
#include "DumpConsole.h"

// The includes name that console's folders.
#include "console/FensterGraf.h"
#include "OffscreenConsole.h"
#include "platform/Canvas.h"
#include "platform/Program.h"

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<OffscreenConsole> Console;

// Window activation arrives through the event loop.
void WaitUntilActive() {
    for (int round = 0; round < 200 && !MainWindowActive(); ++round) QCoreApplication::processEvents();
    if (!MainWindowActive()) throw std::runtime_error("the main window did not become active");
}

}  // namespace

void OpenDumpConsole(char* program, char* word, int width, int height) {
    char* argv[] = {program, word, nullptr};
    platform::SetArguments(2, argv);
    Console = std::make_unique<OffscreenConsole>(program, width, height);
    Grundfenster->show();
    Grundfenster->activateWindow();
    WaitUntilActive();
}

void CloseDumpConsole() {
    Console.reset();
    platform::SetArguments(0, nullptr);
}

std::vector<std::uint32_t> ScreenPixels() {
    const QImage& image = Canvas->Image();
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) out.push_back(row[x] & 0xFFFFFF);
    }
    return out;
}
