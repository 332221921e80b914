// The window services of Qt: the application and its event loop, frames,
// the message box, the hold.
#include "console/Backend.h"

#include "backends/qt/DisplayCheck.h"
#include "backends/qt/EingabeDialog.h"
#include "backends/qt/EndSignalWatch.h"
#include "backends/qt/Grundfenster.h"
#include "backends/qt/Hold.h"
#include "backends/qt/KeyTranslation.h"
#include "backends/qt/Scale.h"
#include "console/ProgramEnd.h"
#include "runtime/Program.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

namespace backends::qt {

namespace {

int RunWindow(void (*init)()) {
    // Qt sees no arguments: the one word on the command line is ours alone.
    static std::string name = runtime::ParamStr(0);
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

// Watches the message box: takes Ctrl+C before the box does (it would copy
// its text), to end the program from there as from the main window; and
// brings the box back when a window manager iconifies it, since the main
// window under it takes no keys.
class MessageBoxWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const console::KeyPress k = TranslateKey(static_cast<const QKeyEvent&>(*event));
            if (IsEndKey(k.key, k.shift)) {
                console::RequestEnd();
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

void ShowMessage(const std::string& text) {
    const TicksHeld noTicks;
    MessageBoxWatch watch;
    qApp->installEventFilter(&watch);
    QMessageBox::critical(Grundfenster, QString::fromUtf8(ProgramName.c_str()),
                          QString::fromUtf8(text.c_str()));
    qApp->removeEventFilter(&watch);
}

void HoldFor(std::chrono::microseconds span) {
    // No frame timer runs meanwhile: a frame falling due in the hold goes first.
    if (Grundfenster != nullptr) Grundfenster->BeforeHold(span);
    HoldHandlingEvents(span);
    if (Grundfenster != nullptr) Grundfenster->AfterHold();
}

void OfferFile(const std::string& /*path*/) {}

void LeaveEventLoops() {
    QCoreApplication::exit(0);
}

}  // namespace

}  // namespace backends::qt

const console::Backend& console::LinkedBackend() {
    namespace q = backends::qt;
    static const Backend QtWindows{q::RunWindow, q::ShowFrame, q::MainWindowActive, q::ShowMessage,
                                   q::AskLine,   q::HoldFor,   q::OfferFile,        q::LeaveEventLoops,
                                   console::NoWindow().keepsFileName};
    return QtWindows;
}
