#include "backends/qt/DisplayCheck.h"

#include "backends/qt/QtMessages.h"
#include "console/FensterGraf.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace backends::qt {

namespace {

// 15 bits are the least of the true-colour modes; below that X offers only
// colour maps, on which Qt's widgets crash.
constexpr int LeastDepth = 15;

std::string Quoted(const QByteArray& display) {
    return "„" + display.toStdString() + "“";
}

void Tell(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", ProgramName.c_str(), text.c_str());
    std::fflush(stderr);
}

// No abort, so no core file; nothing is left half done that must be undone.
[[noreturn]] void Fail(const std::string& text) {
    Tell(text);
    std::fflush(stdout);
    std::_Exit(FailedStart);
}

enum class Answer { Open, Refused, Silent };

// The X library writes a server's refusal (its English reason) straight to
// standard error; taken there, it tells a display that refuses the program
// from one that is not there.
Answer AskDisplay() {
    int said[2];
    const bool capture = pipe2(said, O_CLOEXEC | O_NONBLOCK) == 0;
    int saved = -1;
    if (capture) {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        dup2(said[1], STDERR_FILENO);
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    bool reason = false;
    if (capture) {
        dup2(saved, STDERR_FILENO);
        close(saved);
        close(said[1]);
        char byte;
        reason = read(said[0], &byte, 1) == 1;
        close(said[0]);
    }
    if (!failed) return Answer::Open;
    return reason ? Answer::Refused : Answer::Silent;
}

// Whether Qt is going to open the X display; another platform asked for
// (the tests' offscreen one, Wayland) is left to Qt.
bool UsesX() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return !qgetenv("DISPLAY").isEmpty() && (platform.isEmpty() || platform.startsWith("xcb"));
}

}  // namespace

void NoDisplay() {
    const QByteArray display = qgetenv("DISPLAY");
    const std::string why = display.isEmpty() ? "die Umgebungsvariable DISPLAY ist nicht gesetzt"
                                              : "die Anzeige " + Quoted(display) + " antwortet nicht";
    Fail("Keine grafische Anzeige gefunden (" + why +
         ").\nBitte das Programm auf einer grafischen Arbeitsoberfläche starten oder DISPLAY auf eine "
         "laufende X-Anzeige setzen, z. B. DISPLAY=:0.");
}

void DisplayLost() {
    Fail("Die Verbindung zum Bildschirm (Anzeige " + Quoted(qgetenv("DISPLAY")) +
         ") ist abgebrochen: die grafische Anzeige wurde beendet oder hat das Fenster geschlossen.");
}

void GuardDisplayStart() {
    SilenceQt();
    if (!UsesX()) return;
    switch (AskDisplay()) {
        case Answer::Open: return;
        case Answer::Silent: NoDisplay();
        case Answer::Refused:
            Fail("Die grafische Anzeige " + Quoted(qgetenv("DISPLAY")) +
                 " verweigert dem Programm die Verbindung (meist fehlt die Berechtigung).\nBitte das "
                 "Programm als der Benutzer starten, der an dieser Arbeitsoberfläche angemeldet ist, nicht "
                 "mit sudo oder su.");
    }
}

bool DisplayUsable() {
    QtStarted();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() >= LeastDepth) return true;
    const QByteArray display = qgetenv("DISPLAY");
    Tell("Die Anzeige " + (display.isEmpty() ? std::string() : Quoted(display) + " ") + "zeigt nur " +
         std::to_string(screen->depth()) +
         " Bit Farbtiefe; das Programm braucht mindestens 16 Bit.\nBitte die Anzeige mit mehr Farben "
         "betreiben (z. B. 24 Bit).");
    return false;
}

}  // namespace backends::qt
