// Program entry: prepares the console, fills the hook slots and hands over
// to the window system the build linked until the program ends.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "demo/CommandLine.h"
#include "demo/Options.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "runtime/Program.h"
#include "runtime/Signals.h"
#include "runtime/StandardStreams.h"

#include <csignal>
#include <sstream>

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
    runtime::OpenMissingStandardStreams();
    std::ostringstream info;
    if (argc >= 2 && PrintInfoFor(argv[1], info))
        return runtime::PrintToStandardOutput(info.str(), "planetenschleifen") ? 0 : 1;
    runtime::SetArguments(argc, argv);
    // A snapshot past a file-size limit must fail like any other write (EFBIG,
    // shown to the user), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    runtime::CatchEndSignals();
    StartConsole();
    console::InstallBackend(console::LinkedBackend());
    const int code = console::RunWindow(StartDemonstration);
    // Shut-down in the reverse order of start-up.
    ShutDownStep();
    ShutDownOptions();
    ShutDownConsole();
    return code;
}
