// The window services of the Qt platform: the application and its event
// loop, frames, the message box, the hold.
#include "platform/Window.h"

#include "console/FensterGraf.h"
#include "platform/Program.h"
#include "platform/qt/DisplayCheck.h"
#include "platform/qt/EingabeDialog.h"
#include "platform/qt/EndSignalWatch.h"
#include "platform/qt/Grundfenster.h"
#include "platform/qt/KeyTranslation.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Scale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

namespace platform {

int RunWindow(void (*init)()) {
    // Qt sees no arguments: the one word on the command line is ours alone.
    static std::string name = ParamStr(0);
    static char* qtArgv[] = {name.data(), nullptr};
    int qtArgc = 1;
    UseWholeNumberScale();
    GuardDisplayStart();
    QApplication app(qtArgc, qtArgv);
    if (!DisplayUsable()) return FailedStart;
    TGrundfenster window;
    TEingabeDialog dialog(&window);
    EndSignalWatch endSignals;
    init();
    window.ShowFullScreen();
    return app.exec();
}

void ShowFrame(bool now) {
    if (Grundfenster != nullptr) Grundfenster->ShowDamage(now);
}

bool MainWindowActive() {
    // Without a window manager X11 may leave the main window active under a dialog.
    return Grundfenster != nullptr && Grundfenster->isActiveWindow() &&
           QApplication::activeModalWidget() == nullptr;
}

namespace {

// Watches the message box: takes Ctrl+C before the box does (it would copy
// its text), to end the program from there as from the main window; and
// brings the box back when a window manager iconifies it, since the main
// window under it takes no keys.
class MessageBoxWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const KeyPress k = TranslateKey(static_cast<const QKeyEvent&>(*event));
            if (IsEndKey(k.key, k.shift)) {
                RequestEnd();
                return true;
            }
        }
        QMessageBox* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() == QEvent::WindowStateChange && box != nullptr && box->isMinimized()) {
            QTimer::singleShot(0, box, [box] {
                box->showNormal();
                box->raise();
                box->activateWindow();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ShowMessage(const std::string& text) {
    MessageBoxWatch watch;
    qApp->installEventFilter(&watch);
    QMessageBox::critical(Grundfenster, QString::fromUtf8(ProgramName.c_str()), ToQString(text));
    qApp->removeEventFilter(&watch);
}

// Sleeps on a monotonic clock instead of spinning, so that midnight cannot
// prolong it; an end signal cuts it short.
void HoldFor(int ms) {
    // No event is handled meanwhile: a frame falling due in the hold goes first.
    if (Grundfenster != nullptr) Grundfenster->BeforeHold(ms);
    SleepUnlessEndSignal(ms);
}

void OfferFile(const std::string& /*path*/) {}

void LeaveEventLoops() {
    QCoreApplication::exit(0);
}

}  // namespace platform
