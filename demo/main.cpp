// Program entry: builds the window and the dialog, prepares the console,
// fills the hook slots, and hands over to the event loop.
#include "console/Eingabe.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "demo/Options.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "platform/Program.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv) {
    platform::SetArguments(argc, argv);
    // A snapshot past a file-size limit must fail like any other write (EFBIG,
    // shown to the user), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    StartConsole();
    // Qt sees no arguments: the one word on the command line is ours alone.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TGrundfenster window;
    TEingabeDialog dialog(&window);
    InitConsole(QStringLiteral("Courier"), 10, 0);
    SetupProcedure = RunSetup;
    TickProcedure = Tick;
    window.ShowFullScreen();
    app.exec();
    // Shut-down in the reverse order of start-up.
    ShutDownStep();
    ShutDownOptions();
    ShutDownConsole();
    return 0;
}
