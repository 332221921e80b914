/*
 * Filters Qt's messages through OnMessage, which also tests the X connection at each one. Text
 * goes on to the previous handler only when it is fatal or PassAll is set. SilenceQt clears
 * Started, so it must come before QtStarted.
 */
#include "backends/qt/QtMessages.h"

#include "backends/qt/DisplayCheck.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace backends::qt {

namespace {

bool Started = false;
bool PassAll = false;
QtMessageHandler QtsOwn = nullptr;

bool ConnectionBroken() {
    // Messages can arrive before the application object exists, when there is no connection to ask
    // about.
    if (qGuiApp == nullptr) return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr && x11->connection() != nullptr && xcb_connection_has_error(x11->connection()) != 0;
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (ConnectionBroken()) DisplayLost();
    if (type == QtFatalMsg && !Started) NoDisplay();
    // Qt aborts after a fatal message; its text is the only clue to why.
    if (PassAll || type == QtFatalMsg) QtsOwn(type, context, text);
}

}  // namespace

void SilenceQt() {
    Started = false;
    PassAll = !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES");
    const QtMessageHandler before = qInstallMessageHandler(OnMessage);
    // A second call gets OnMessage itself back; keeping that would make it call itself endlessly.
    if (before != OnMessage) QtsOwn = before;
}

void QtStarted() {
    Started = true;
}

}  // namespace backends::qt
