// The window system without a window: frames go nowhere, the dialog takes
// the proposed answer or the one given, a message is printed.
#include "backends/headless/Headless.h"

#include "console/Backend.h"
#include "console/ProgramEnd.h"
#include "runtime/Signals.h"

namespace backends::headless {

namespace {

int ScreenWidthToMake = 1024;
int ScreenHeightToMake = 768;
std::string AnswersToGive;

// The console stands before init runs and goes only after the last tick, so both can rely on the
// surface.
int RunWindow(void (*init)()) {
    CreateConsole(ScreenWidthToMake, ScreenHeightToMake);
    init();
    while (!console::Ending()) {
        // No event loop watches for signals here, so each pass looks for one before it starts
        // another tick.
        if (runtime::EndSignalCame()) console::RequestEnd();
        else RunTick();
    }
    DestroyConsole();
    return 0;
}

void HoldFor(std::chrono::microseconds span) {
    runtime::SleepUnlessEndSignal(span);
}

// Takes one byte per question: with "ab" the first answer is "a", the second "b", and the third
// question leaves the proposed answer untouched.
void AskLine(const std::string& /*prompt*/, std::string& answer) {
    if (AnswersToGive.empty()) return;
    answer.assign(1, AnswersToGive.front());
    AnswersToGive.erase(0, 1);
}

console::Backend Make() {
    console::Backend b = console::NoWindow();
    b.runWindow = RunWindow;
    b.holdFor = HoldFor;
    b.askLine = AskLine;
    return b;
}

}  // namespace

// Takes effect only before RunWindow, which reads the size once.
void SetHeadlessScreen(int width, int height) {
    ScreenWidthToMake = width;
    ScreenHeightToMake = height;
}

// Replaces answers still waiting rather than adding to them.
void SetHeadlessAnswers(const std::string& answers) {
    AnswersToGive = answers;
}

const console::Backend& Windowless() {
    static const console::Backend Record = Make();
    return Record;
}

}  // namespace backends::headless

const console::Backend& console::LinkedBackend() {
    return backends::headless::Windowless();
}
