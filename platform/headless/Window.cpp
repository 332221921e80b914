// The window services without a window: frames go nowhere, the dialog takes
// the proposed answer, a message is printed.
#include "platform/Window.h"

#include "console/FensterGraf.h"
#include "platform/Cp1252.h"
#include "platform/Program.h"
#include "platform/Signals.h"
#include "platform/headless/Headless.h"

#include <cstdio>

namespace platform {

namespace {

int ScreenWidthToMake = 1024;
int ScreenHeightToMake = 768;

}  // namespace

void SetHeadlessScreen(int width, int height) {
    ScreenWidthToMake = width;
    ScreenHeightToMake = height;
}

int RunWindow(void (*init)()) {
    CreateConsole(ScreenWidthToMake, ScreenHeightToMake);
    init();
    while (!Ending()) {
        if (EndSignalCame()) RequestEnd();
        else RunTick();
    }
    DestroyConsole();
    return 0;
}

void ShowFrame(bool /*now*/) {}

bool MainWindowActive() {
    return true;
}

void ShowMessage(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", ProgramName.c_str(), Cp1252ToUtf8(text).c_str());
}

void AskLine(const std::string& /*prompt*/, std::string& /*answer*/) {}

void HoldFor(int ms) {
    SleepUnlessEndSignal(ms);
}

void OfferFile(const std::string& /*path*/) {}

void LeaveEventLoops() {}

}  // namespace platform
