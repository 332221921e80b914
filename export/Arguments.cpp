#include "export/Arguments.h"

#include "demo/Version.h"
#include "export/Numbers.h"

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

// Each frame must stand long enough for a browser and short enough for a GIF.
void CheckPace(const ExportRequest& request) {
    const std::string tempo = "--tempo: " + std::to_string(request.Tempo) + " ist zu ";
    const std::string every = "; mit --jeder " + std::to_string(request.Every) + " sind ";
    if (request.Tempo > FastestDaysPerSecond(request.Every))
        Fail(tempo + "schnell" + every + "höchstens " + std::to_string(FastestDaysPerSecond(request.Every)) +
             " Tage je Sekunde möglich (sonst stünde ein Filmbild kürzer als " +
             GermanNumber(MinFrameDelay / 100.0, 2) + " Sekunden). Ein größeres --jeder erlaubt mehr.");
    if (request.Tempo < SlowestDaysPerSecond(request.Every))
        Fail(tempo + "langsam" + every + "mindestens " + std::to_string(SlowestDaysPerSecond(request.Every)) +
             " Tage je Sekunde nötig (sonst stünde ein Filmbild länger als " +
             std::to_string(MaxFrameDelay / 100) + " Sekunden).");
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
        if (name == "--version" || name == "--tasten") {
            if (hasValue) Fail(name + ": Diese Option hat keinen Wert.");
            (name == "--version" ? request.Version : request.Keys) = true;
            continue;
        }
        if (name != "--tage" && name != "--csv" && name != "--gif" && name != "--groesse" &&
            name != "--jeder" && name != "--tempo")
            Fail("Unbekannte Option „" + name + "“. Eine Übersicht zeigt --hilfe.");
        if (!hasValue) {
            if (i + 1 == args.size()) Fail(name + ": Der Wert fehlt.");
            value = args[++i];
        }
        if (name == "--tage") request.Days = WholeNumber(name, value, 1, MaxDays);
        if (name == "--jeder") request.Every = WholeNumber(name, value, 1, MaxEvery);
        if (name == "--tempo") request.Tempo = WholeNumber(name, value, 1, MaxTempo);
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
    CheckPace(request);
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
           std::to_string(MinSide) + " bis " + std::to_string(MaxSide) + ",\n" +
           "                     Vorgabe " + std::to_string(defaults.Width) + "x" +
           std::to_string(defaults.Height) +
           ")\n"
           "  --jeder N          nur jeder N-te Schritt wird ein Filmbild, das N-mal so\n"
           "                     lange steht: gröber, dasselbe Tempo (Vorgabe 1)\n"
           "  --tempo N          der Film zeigt N Tage je Sekunde (Vorgabe " +
           std::to_string(defaults.Tempo) + "; höchstens\n" + "                     " +
           std::to_string(FastestDaysPerSecond(1)) + ", mit --jeder M höchstens " +
           std::to_string(FastestDaysPerSecond(1)) + "·M)\n" +
           "  --tasten           der Film zeigt auch die Texte zu den Tasten („Taste\n"
           "                     drücken !“, Tastenhilfe, Statuszeile); sonst ohne sie\n"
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
