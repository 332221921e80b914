// The console as the program entry leaves it, on an offscreen surface of a
// given size: application, main window, Courier 10 and the default palette.
// For tests and benchmarks; lives as long as the object.
#pragma once

#include "console/FensterGraf.h"
#include "console/Palette.h"

#include <QApplication>

#include <memory>

class OffscreenConsole {
public:
    OffscreenConsole(char* program, int width, int height) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        StartConsole();
        argv_[0] = program;
        app_ = std::make_unique<QApplication>(argc_, argv_);
        window_ = std::make_unique<TGrundfenster>();
        ResizeConsole(width, height);
        InitConsole(QStringLiteral("Courier"), 10, 0);
        LoadDefaultPalette();
    }
    ~OffscreenConsole() {
        window_.reset();
        app_.reset();
        ShutDownConsole();
    }
    OffscreenConsole(const OffscreenConsole&) = delete;
    OffscreenConsole& operator=(const OffscreenConsole&) = delete;

private:
    // Qt sees only the program's name, never a test's own arguments.
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TGrundfenster> window_;
};
