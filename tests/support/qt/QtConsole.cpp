/*
 * Builds the console on Qt, application before widgets, and takes it down in the opposite order,
 * since widgets must not outlive the QApplication.
 */
#include "support/qt/QtConsole.h"

#include "backends/qt/EingabeDialog.h"
#include "backends/qt/Grundfenster.h"
#include "console/Backend.h"
#include "support/OffscreenConsole.h"

#include <QApplication>

QtConsole::QtConsole(char* program, int width, int height) {
    // Qt picks its platform while constructing the QApplication, so this must come before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    StartConsole();
    console::InstallBackend(console::LinkedBackend());
    argv_[0] = program;
    app_ = std::make_unique<QApplication>(argc_, argv_);
    window_ = std::make_unique<TGrundfenster>();
    dialog_ = std::make_unique<TEingabeDialog>(window_.get());
    ResizeConsole(width, height);
    PrepareConsole();
}

QtConsole::~QtConsole() {
    dialog_.reset();
    window_.reset();
    app_.reset();
    ShutDownConsole();
}
