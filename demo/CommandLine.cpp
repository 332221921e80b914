#include "demo/CommandLine.h"

#include "demo/Version.h"
#include "platform/Cp1252.h"

namespace {

// Windows-1252, like every text of the program; the terminal gets UTF-8.
const char* const Usage =
    "Aufruf: planetenschleifen [WORT]\n"
    "\n"
    "Zeigt, wie die Schleifen (die r\xFC"
    "ckl\xE4ufige Bewegung) eines Planeten aus der\n"
    "Bewegung der Erde und des Planeten um die Sonne entstehen. Das Programm\n"
    "l\xE4uft bildschirmf\xFCllend und wird mit der Tastatur bedient.\n"
    "\n"
    "Ohne WORT stellt es sieben Fragen. Ein WORT legt alle Einstellungen fest;\n"
    "es z\xE4hlt, welche Wortteile darin vorkommen (Gro\xDF- und Kleinschreibung\n"
    "beachten):\n"
    "  geoz        geozentrisch (sonst heliozentrisch)\n"
    "  exz         mit Exzentrizit\xE4t\n"
    "  Neigung     mit Bahnneigung\n"
    "  Mars        \xE4u\xDF"
    "erer Planet Mars (sonst Venus)\n"
    "  Berechnung  im Einzelschritt\n"
    "Beispiel: planetenschleifen Marsgeozentrisch\n"
    "\n"
    "Tasten:\n"
    "  p                   Pause; jede weitere Taste setzt fort\n"
    "  e                   Einzelschritt ein/aus\n"
    "  + / -               Zeit l\xE4uft vorw\xE4rts / r\xFC"
    "ckw\xE4rts\n"
    "  Pfeil links/rechts  langsamer / schneller\n"
    "  s                   Bildschirmfoto planetenschleifen0.gif, ... im Ordner,\n"
    "                      in dem das Programm gestartet wurde\n"
    "  Esc                 neue Eingabe (mit WORT: Programmende)\n"
    "  Strg+C              Programmende\n"
    "\n"
    "  --help              zeigt diese Hilfe\n"
    "  --version           zeigt die Versionsnummer\n"
    "\n"
    "Ausf\xFChrlich: man planetenschleifen\n";

}  // namespace

bool PrintInfoFor(const std::string& word, std::ostream& out) {
    if (word == "--help") {
        out << platform::Cp1252ToUtf8(Usage);
    } else if (word == "--version") {
        out << "planetenschleifen " << PlanetenVersion << '\n';
    } else {
        return false;
    }
    out.flush();
    return true;
}
