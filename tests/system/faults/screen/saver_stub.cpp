// A desktop's screen saver service on a private session bus, for
// saver_test.sh: answers org.freedesktop.ScreenSaver's Inhibit and
// UnInhibit as the desktops do and writes one line per event to standard
// output: "inhibit COOKIE APP REASON", "uninhibit COOKIE", and "gone COOKIE"
// when a client that held one leaves the bus (a desktop then forgets it).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>

#include <cstdint>
#include <cstdio>
#include <map>

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class Saver : public QDBusVirtualObject {
public:
    explicit Saver(QDBusConnection bus) : watcher_(QString(), bus, QDBusServiceWatcher::WatchForUnregistration) {
        connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, [this](const QString& who) {
            for (auto it = held_.begin(); it != held_.end();)
                if (it->second == who) {
                    Say(QStringLiteral("gone %1").arg(it->first));
                    it = held_.erase(it);
                } else {
                    ++it;
                }
        });
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("Inhibit") && message.arguments().size() == 2) {
            const std::uint32_t cookie = next_++;
            held_[cookie] = message.service();
            watcher_.addWatchedService(message.service());
            Say(QStringLiteral("inhibit %1 %2 %3")
                    .arg(cookie)
                    .arg(message.arguments()[0].toString(), message.arguments()[1].toString()));
            connection.send(message.createReply(QVariant::fromValue(cookie)));
            return true;
        }
        if (message.member() == QLatin1String("UnInhibit") && message.arguments().size() == 1) {
            const std::uint32_t cookie = message.arguments()[0].toUInt();
            held_.erase(cookie);
            Say(QStringLiteral("uninhibit %1").arg(cookie));
            if (!message.isReplyRequired()) return true;
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

private:
    QDBusServiceWatcher watcher_;
    std::map<std::uint32_t, QString> held_;
    std::uint32_t next_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Saver saver(bus);
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "saver_stub: cannot take the service name\n");
        return 1;
    }
    Say(QStringLiteral("ready"));
    return app.exec();
}
