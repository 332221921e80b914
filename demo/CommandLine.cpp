/*
 * Answers the words that ask for help or the version by writing to the caller's stream, and
 * reports through the result whether the word was one of them. The usage text is one raw literal,
 * so its line breaks and column alignment appear in the terminal just as they stand here.
 */
#include "demo/CommandLine.h"

#include "demo/Version.h"

namespace {

// For the terminal, so UTF-8 as it stands (the window's texts are
// Windows-1252, this one never reaches the window).
const char* const Usage = R"(Aufruf: planetenschleifen [WORT]

Zeigt, wie die Schleifen (die rückläufige Bewegung) eines Planeten aus der
Bewegung der Erde und des Planeten um die Sonne entstehen. Das Programm
läuft bildschirmfüllend und wird mit der Tastatur bedient.

Ohne WORT stellt es sieben Fragen. Ein WORT legt alle Einstellungen fest;
es zählt, welche Wortteile darin vorkommen (Groß- und Kleinschreibung
beachten):
  geoz        geozentrisch (sonst heliozentrisch)
  exz         mit Exzentrizität
  Neigung     mit Bahnneigung
  Mars        äußerer Planet Mars (sonst Venus)
  Berechnung  im Einzelschritt
Beispiel: planetenschleifen Marsgeozentrisch

Tasten:
  p                   Pause; jede weitere Taste setzt fort
  e                   Einzelschritt ein/aus
  + / -               Zeit läuft vorwärts / rückwärts
  Pfeil links/rechts  langsamer / schneller
  s                   Bildschirmfoto planetenschleifen0.gif, ... im Ordner,
                      in dem das Programm gestartet wurde
  Esc                 neue Eingabe (mit WORT: Programmende)
  Strg+C              Programmende

  --hilfe, --help, -h  zeigt diese Hilfe
  --version            zeigt die Versionsnummer

Ausführlich: man planetenschleifen
)";

}  // namespace

// Compares the whole word, case included: "--Help" or "--version " with a trailing blank gives
// false.
bool PrintInfoFor(const std::string& word, std::ostream& out) {
    if (word == "--help" || word == "--hilfe" || word == "-h") {
        out << Usage;
    } else if (word == "--version") {
        out << "planetenschleifen " << PlanetenVersion << '\n';
    } else {
        // Nothing has been written to the stream at this point, so an unmatched word leaves the
        // output untouched.
        return false;
    }
    // Pushes the text out before returning, so that it does not wait in the stream's buffer.
    out.flush();
    return true;
}
