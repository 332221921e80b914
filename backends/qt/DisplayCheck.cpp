#include "backends/qt/DisplayCheck.h"

#include "console/FensterGraf.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMessageLogger>
#include <QScreen>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace backends::qt {

namespace {

// 15 bits are the least of the true-colour modes; below that X offers only
// colour maps, on which Qt's widgets crash.
constexpr int LeastDepth = 15;

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};
std::vector<HeldMessage> HeldBack;

std::string Quoted(const std::string& display) {
    return "„" + display + "“";
}

void Tell(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", ProgramName.c_str(), text.c_str());
    std::fflush(stderr);
}

[[noreturn]] void NoDisplay() {
    const QByteArray display = qgetenv("DISPLAY");
    const std::string why = display.isEmpty() ? "die Umgebungsvariable DISPLAY ist nicht gesetzt"
                                              : "die Anzeige " + Quoted(display.toStdString()) +
                                                    " antwortet nicht";
    Tell("Keine grafische Anzeige gefunden (" + why +
         ").\nBitte das Programm auf einer grafischen Arbeitsoberfläche starten oder DISPLAY auf eine "
         "laufende X-Anzeige setzen, z. B. DISPLAY=:0.");
    // No abort, so no core file; nothing has been made yet that must be undone.
    std::_Exit(FailedStart);
}

// Qt's start ends in a fatal message exactly when no platform could be opened.
void DuringStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) NoDisplay();
    HeldBack.push_back({type, context.file, context.line, context.function, context.category, text});
}

void Replay(const HeldMessage& m) {
    const QMessageLogger log(m.file, m.line, m.function, m.category);
    const QByteArray text = m.text.toLocal8Bit();
    switch (m.type) {
        case QtDebugMsg: log.debug("%s", text.constData()); break;
        case QtInfoMsg: log.info("%s", text.constData()); break;
        case QtWarningMsg: log.warning("%s", text.constData()); break;
        default: log.critical("%s", text.constData()); break;
    }
}

}  // namespace

void GuardDisplayStart() {
    HeldBack.clear();
    qInstallMessageHandler(DuringStart);
}

bool DisplayUsable() {
    qInstallMessageHandler(nullptr);
    for (const HeldMessage& m : HeldBack) Replay(m);
    HeldBack.clear();

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() >= LeastDepth) return true;
    const QByteArray display = qgetenv("DISPLAY");
    Tell("Die Anzeige " + (display.isEmpty() ? std::string() : Quoted(display.toStdString()) + " ") +
         "zeigt nur " + std::to_string(screen->depth()) +
         " Bit Farbtiefe; das Programm braucht mindestens 16 Bit.\nBitte die Anzeige mit mehr Farben "
         "betreiben (z. B. 24 Bit).");
    return false;
}

}  // namespace backends::qt
