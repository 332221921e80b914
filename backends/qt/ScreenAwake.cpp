#include "backends/qt/ScreenAwake.h"

#include "backends/qt/DesktopSaver.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace backends::qt {

namespace {

bool Suspended = false;

// The display, if it offers the screen saver extension's suspension (1.1);
// null otherwise.
Display* SaverDisplay() {
    static Display* asked = nullptr;
    static bool offers = false;
    if (qGuiApp == nullptr) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) return nullptr;
    if (display != asked) {
        int event = 0, error = 0, major = 0, minor = 0;
        offers = XScreenSaverQueryExtension(display, &event, &error) &&
                 XScreenSaverQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 1));
        asked = display;
    }
    return offers ? display : nullptr;
}

}  // namespace

void KeepScreenAwake(bool awake) {
    if (awake == Suspended) return;
    Suspended = awake;
    AskDesktopSaver(awake);
    Display* const display = SaverDisplay();
    if (display == nullptr) return;
    // The server counts suspensions per client and drops ours when the
    // program ends, however it ends.
    XScreenSaverSuspend(display, awake ? True : False);
    XFlush(display);
}

}  // namespace backends::qt
