#include "export/Arguments.h"

#include "demo/Version.h"

#include <cerrno>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw ArgumentError(message);
}

// A whole decimal number in [low, high], nothing around it.
int WholeNumber(const std::string& option, const std::string& text, int low, int high) {
    const std::string range = std::to_string(low) + " bis " + std::to_string(high);
    bool digits = !text.empty();
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        if (!text.empty() && text[0] == '-')
            Fail(option + ": „" + text + "“ ist negativ; erlaubt sind ganze Zahlen von " + range + ".");
        Fail(option + ": „" + text + "“ ist keine ganze Zahl; erlaubt sind " + range + ".");
    }
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < low || value > high)
        Fail(option + ": " + text + " liegt außerhalb von " + range + ".");
    return int(value);
}

void ParseSize(const std::string& text, ExportRequest& request) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        Fail("--groesse: „" + text + "“ ist keine Größe; erwartet wird BREITExHÖHE, z. B. 800x600.");
    request.Width = WholeNumber("--groesse (Breite)", text.substr(0, x), MinSide, MaxSide);
    request.Height = WholeNumber("--groesse (Höhe)", text.substr(x + 1), MinSide, MaxSide);
}

void NotEmpty(const std::string& option, const std::string& value) {
    if (value.empty()) Fail(option + ": Der Dateiname ist leer.");
}

}  // namespace

ExportRequest ParseArguments(const std::vector<std::string>& args) {
    ExportRequest request;
    bool haveWord = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (arg == "-h") {
                request.Help = true;
                continue;
            }
            if (haveWord) Fail("Nur ein Wort ist erlaubt; „" + arg + "“ ist eines zu viel.");
            request.Word = arg;
            haveWord = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // --name=value or --name value
        std::string name = arg, value;
        bool hasValue = false;
        const std::size_t eq = arg.find('=');
        if (eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (name == "--help" || name == "--hilfe") {
            request.Help = true;
            continue;
        }
        if (name == "--version") {
            if (hasValue) Fail("--version: Diese Option hat keinen Wert.");
            request.Version = true;
            continue;
        }
        if (name != "--tage" && name != "--csv" && name != "--gif" && name != "--groesse" &&
            name != "--jeder")
            Fail("Unbekannte Option „" + name + "“. Eine Übersicht zeigt --hilfe.");
        if (!hasValue) {
            if (i + 1 == args.size()) Fail(name + ": Der Wert fehlt.");
            value = args[++i];
        }
        if (name == "--tage") request.Days = WholeNumber(name, value, 1, MaxDays);
        if (name == "--jeder") request.Every = WholeNumber(name, value, 1, MaxEvery);
        if (name == "--groesse") ParseSize(value, request);
        if (name == "--csv") {
            NotEmpty(name, value);
            request.CsvFile = value;
        }
        if (name == "--gif") {
            NotEmpty(name, value);
            request.GifFile = value;
        }
    }
    if (!haveWord && !request.Help && !request.Version)
        Fail("Das Wort fehlt, z. B. „MarsgeozentrischexzNeigung“. Eine Übersicht zeigt --hilfe.");
    return request;
}

std::string HelpText() {
    const ExportRequest defaults;
    return "Aufruf: planetenschleifen-export WORT [Optionen]\n"
           "\n"
           "Berechnet zum Wort der Vorführung die rückläufigen Bewegungen des Planeten:\n"
           "Stillstände, Opposition bzw. untere Konjunktion, Dauer und Bogen, als Tabelle\n"
           "auf der Standardausgabe; auf Wunsch eine CSV-Tabelle und ein GIF-Film.\n"
           "\n"
           "WORT wie bei planetenschleifen: „Mars“ äußerer Planet (sonst Venus),\n"
           "„geoz“ geozentrisch, „exz“ mit Exzentrizität, „Neigung“ mit Bahnneigung;\n"
           "genau „Berechnung“ setzt die Sonne tiefer.\n"
           "\n"
           "Optionen:\n"
           "  --tage N           Zeitraum von Tag 0 bis Tag N (1 bis " +
           std::to_string(MaxDays) + ", Vorgabe " + std::to_string(defaults.Days) +
           ")\n"
           "  --csv DATEI        je Schritt (3 Tage) eine Zeile: Tag, Länge, Breite,\n"
           "                     Abstand, Elongation, rückläufig (für Calc und Excel)\n"
           "  --gif DATEI        die Vorführung als GIF-Film, der sich wiederholt\n"
           "  --groesse BxH      Bildgröße des Films in Bildpunkten (" +
           std::to_string(MinSide) + " bis " + std::to_string(MaxSide) + ", Vorgabe " +
           std::to_string(defaults.Width) + "x" + std::to_string(defaults.Height) +
           ")\n"
           "  --jeder N          nur jeder N-te Schritt wird ein Filmbild, das N-mal so\n"
           "                     lange steht: gröber, dasselbe Tempo (Vorgabe 1)\n"
           "  --hilfe, --help    diese Übersicht\n"
           "  --version          die Versionsnummer\n"
           "\n"
           "Beispiel:\n"
           "  planetenschleifen-export MarsgeozentrischexzNeigung --tage 800 \\\n"
           "      --csv mars.csv --gif mars.gif --groesse 640x480 --jeder 2\n";
}

std::string VersionText() {
    return std::string("planetenschleifen-export ") + PlanetenVersion + "\n";
}
