/*
 * Writes the intro, fills the option globals and then lays out the scene. The options come from
 * substrings of the command-line word or from yes/no dialogs whose answer characters stay in
 * SetupAnswers. RunSetup serves as SetupProcedure: while the main window is not active it returns
 * at once and leaves SetupDone as it was, so Tick calls it again on a later tick.
 */
#include "demo/Setup.h"

#include "console/Draw.h"
#include "console/Eingabe.h"
#include "console/FensterGraf.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "runtime/Cp1252.h"
#include "runtime/Program.h"

namespace {

using runtime::Utf8ToCp1252;

const std::string Title = "Planetenschleifen";
const std::string Credit = "ein Lehrprogramm der Entwickler von Planetenschleifen";

std::string Spaces(std::size_t n) {
    return std::string(n, ' ');
}

bool Contains(const std::string& word, const char* part) {
    return word.find(part) != std::string::npos;
}

// Every other character counts as no.
bool IsYes(char answer) {
    return answer == 'J' || answer == 'j';
}

bool Ask(const char* question, SetupAnswer which) {
    AskChar(Utf8ToCp1252(question), SetupAnswers[which]);
    return IsYes(SetupAnswers[which]);
}

void WriteIntro() {
    SetTextCursor(0, CharHeight);
    SetTextAlign(0, 0);
    WriteLine(std::string());
    WriteLine(Spaces(26) + Title);
    // One "=" per byte of the title, which is plain ASCII, so the underline is exactly as wide.
    WriteLine(Spaces(26) + std::string(Title.size(), '='));
    WriteLine(Spaces(25) + Credit);
    WriteLine(std::string());
    WriteLine(
        Utf8ToCp1252(" Das Programm demonstriert die Erklärung der Planetenschleifen - wahlweise im "
                     "geozentrischen oder im heliozentrischen Weltbild."));
    WriteLine(
        Utf8ToCp1252(" Es kann gewählt werden, ob ein äußerer Planet (Beispiel: Mars) oder ein innerer "
                     "Planet (Beispiel: Venus) betrachtet werden soll."));
    WriteLine(std::string());
}

void AskQuestions() {
    Geocentric = Ask("Soll geozentrisch betrachtet werden (j/n) ? ", AnswerGeocentric);
    WithEccentricity = Ask("Soll die Exzentrizität berücksichtigt werden (j/n) ? ", AnswerEccentricity);
    WithInclination = Ask("Soll die Bahnneigung berücksichtigt werden (j/n) ? ", AnswerInclination);
    if (Geocentric) {
        DrawOrbit = Ask("Soll die Bahn gezeichnet werden (j/n) ? ", AnswerDrawOrbit);
    } else {
        // Only the geocentric view asks about the orbit; the stored answer is set as well, so that
        // it agrees with the option.
        SetupAnswers[AnswerDrawOrbit] = 'n';
        DrawOrbit = false;
    }
    OuterPlanet = Ask("Soll ein äußerer Planet betrachtet werden (j/n) ? ", AnswerOuterPlanet);
    EclipticOnly = Ask("Soll nur die ekliptikale Bewegung gezeigt werden (j/n) ? ", AnswerEclipticOnly);
    Continuous = Ask("Soll kontinuierlich gezeichnet werden (j/n) ? ", AnswerContinuous);
}

}  // namespace

// The search is case-sensitive, and a missing part means no: "MarsgeozentrischexzNeigung" gives
// the geocentric view of the outer planet with eccentricity and inclination and without single
// step, an empty word the heliocentric view of the inner planet with neither.
void ApplyPreset(const std::string& word) {
    Geocentric = Contains(word, "geoz");
    WithEccentricity = Contains(word, "exz");
    WithInclination = Contains(word, "Neigung");
    DrawOrbit = true;
    OuterPlanet = Contains(word, "Mars");
    EclipticOnly = false;
    Continuous = true;
    SingleStep = Contains(word, "Berechnung");
}

void RunSetup() {
    // Also true on every tick while a question's dialog is open.
    if (!MainWindowActive()) return;
    if (!SetupDone) InitDefaults();
    WriteIntro();
    if (HasParameter)
        ApplyPreset(runtime::ParamStr(1));
    else
        AskQuestions();
    PlanetLabel = Utf8ToCp1252(OuterPlanet ? "Äußerer Planet, z.B. Mars" : "Innerer Planet, zB. Venus");
    InitScene();
    SetupDone = true;
    Paused = false;
}
