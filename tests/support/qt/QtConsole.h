// The console as the program entry leaves it on the Qt platform, offscreen:
// application, main window, the one input dialog, Courier 10 and the default
// palette, on a surface of the given size. Lives as long as the object.
#pragma once

#include <memory>

class QApplication;
class TEingabeDialog;
class TGrundfenster;

class QtConsole {
public:
    QtConsole(char* program, int width, int height);
    ~QtConsole();
    QtConsole(const QtConsole&) = delete;
    QtConsole& operator=(const QtConsole&) = delete;

private:
    // Qt sees only the program's name, never a test's own arguments.
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TGrundfenster> window_;
    std::unique_ptr<TEingabeDialog> dialog_;
};
