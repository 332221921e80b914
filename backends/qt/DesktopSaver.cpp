#include "backends/qt/DesktopSaver.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace backends::qt {

namespace {

const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");

// Whether the desktop should wait; the cookie of its answer, while it holds
// one for us; whether an answer is still to come.
bool Wanted = false;
bool Holding = false;
bool Asking = false;
std::uint32_t Cookie = 0;

// Only a session that names its bus: with none, the D-Bus library would try
// to start a bus of its own.
bool HasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address != nullptr && *address != '\0' && QDBusConnection::sessionBus().isConnected();
}

void Release() {
    QDBusMessage m = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("UnInhibit"));
    m << Cookie;
    QDBusConnection::sessionBus().send(m);
    Holding = false;
}

// Asks without waiting: a desktop that answers late holds nothing up. An
// answer that comes after the animation stopped is given back at once.
void Ask() {
    QDBusMessage m = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Inhibit"));
    m << QCoreApplication::applicationName() << QStringLiteral("Die Animation läuft");
    Asking = true;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(m));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<std::uint32_t> reply = *w;
        w->deleteLater();
        Asking = false;
        if (reply.isError()) return;
        Cookie = reply.value();
        Holding = true;
        if (!Wanted) Release();
    });
}

}  // namespace

void AskDesktopSaver(bool awake) {
    Wanted = awake;
    if (!HasSessionBus()) return;
    if (awake && !Holding && !Asking) Ask();
    if (!awake && Holding) Release();
}

}  // namespace backends::qt
