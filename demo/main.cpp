// Program entry: prepares the console, fills the hook slots and hands over
// to the platform's window until the program ends.
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "demo/CommandLine.h"
#include "demo/Options.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "platform/Program.h"
#include "platform/Signals.h"
#include "platform/Window.h"

#include <csignal>
#include <iostream>

namespace {

// Once the window and the dialog exist.
void StartDemonstration() {
    InitConsole("Courier", 10, 0);
    SetupProcedure = RunSetup;
    TickProcedure = Tick;
    LayoutProcedure = RequestNewLayout;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && PrintInfoFor(argv[1], std::cout)) return 0;
    platform::SetArguments(argc, argv);
    // A snapshot past a file-size limit must fail like any other write (EFBIG,
    // shown to the user), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::CatchEndSignals();
    StartConsole();
    const int code = platform::RunWindow(StartDemonstration);
    // Shut-down in the reverse order of start-up.
    ShutDownStep();
    ShutDownOptions();
    ShutDownConsole();
    return code;
}
