/*
 * Turns the export program's arguments into an ExportRequest, or throws ArgumentError with a
 * German message at the first fault found. ParseArguments goes through the arguments once,
 * checking each value as it is read, and tests which options fit together only after the loop,
 * because they may come in any order. A request is either for a word of the demonstration or, with
 * --himmel, for the real sky, and each kind refuses options that belong to the other. The help
 * text takes most of its limits and defaults from the constants and the request's initial values.
 */
#include "export/Arguments.h"

#include "demo/Version.h"
#include "export/Numbers.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Being marked noreturn, it may end a function that owes a value, as in ParsePlanet, and close a
// switch case without a break, as in ParseDate.
[[noreturn]] void Fail(const std::string& message) {
    throw ArgumentError(message);
}

// A whole decimal number in [low, high], nothing around it.
int WholeNumber(const std::string& option, const std::string& text, int low, int high) {
    const std::string range = std::to_string(low) + " bis " + std::to_string(high);
    bool digits = !text.empty();
    // Checked by hand because strtol would also take leading blanks, a sign and trailing text:
    // "+5", " 5" and "5x" are all refused here.
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        if (!text.empty() && text[0] == '-')
            Fail(option + ": „" + text + "“ ist negativ; erlaubt sind ganze Zahlen von " + range + ".");
        Fail(option + ": „" + text + "“ ist keine ganze Zahl; erlaubt sind " + range + ".");
    }
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // ERANGE covers numbers too long for a long; whatever passes lies between two int limits, so
    // the cast below loses nothing.
    if (errno == ERANGE || value < low || value > high)
        Fail(option + ": " + text + " liegt außerhalb von " + range + ".");
    return int(value);
}

void ParseSize(const std::string& text, ExportRequest& request) {
    // Split at the first x: "800x600" gives "800" and "600". In "800x600x2" the height would be
    // "600x2" and in "x600" the width is empty; WholeNumber refuses both.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        Fail("--groesse: „" + text + "“ ist keine Größe; erwartet wird BREITExHÖHE, z. B. 800x600.");
    request.Width = WholeNumber("--groesse (Breite)", text.substr(0, x), MinSide, MaxSide);
    request.Height = WholeNumber("--groesse (Höhe)", text.substr(x + 1), MinSide, MaxSide);
}

// An empty value comes from "--csv=" or from an empty argument after the option.
void NotEmpty(const std::string& option, const std::string& value) {
    if (value.empty()) Fail(option + ": Der Dateiname ist leer.");
}

const char* const MonthNames[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

std::string DateText(const sky::CalendarDate& d) {
    // Ten characters and the terminator for a four-digit year; snprintf would cut a longer text
    // off at the buffer's end.
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.Day, d.Month, d.Year);
    return text;
}

// Returns only dates that exist and whose year is within the sky's range. The message for a day
// that does not exist uses the month and year that ReadGermanDate left in d.
sky::CalendarDate ParseDate(const std::string& option, const std::string& text) {
    sky::CalendarDate d;
    switch (sky::ReadGermanDate(text, d)) {
        case sky::DateText::NotADate:
            Fail(option + ": „" + text + "“ ist kein Datum; erwartet wird TT.MM.JJJJ, z. B. 10.01.2027.");
        case sky::DateText::NoSuchDay:
            // The month is tested first because it indexes MonthNames below. 01.13.2027 is
            // answered with the 12 months of a year, 31.02.2027 with the 28 days of Februar 2027.
            if (d.Month < 1 || d.Month > 12)
                Fail(option + ": „" + text + "“ gibt es nicht; das Jahr hat 12 Monate.");
            Fail(option + ": „" + text + "“ gibt es nicht; der " + MonthNames[d.Month - 1] + " " +
                 std::to_string(d.Year) + " hat " + std::to_string(sky::DaysInMonth(d.Year, d.Month)) +
                 " Tage.");
        case sky::DateText::Fine: break;
    }
    // Comparing the year is enough, as the range begins on a 1 January and ends on a 31 December.
    if (d.Year < sky::FirstYear || d.Year > sky::LastYear)
        Fail(option + ": " + DateText(d) + " liegt außerhalb von 01.01." + std::to_string(sky::FirstYear) +
             " bis 31.12." + std::to_string(sky::LastYear) + ".");
    return d;
}

sky::Planet ParsePlanet(const std::string& text) {
    std::string lower;
    // The cast is needed because tolower is undefined for negative values, which the bytes of an
    // umlaut are where char is signed.
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "mars") return sky::Planet::Mars;
    if (lower == "venus") return sky::Planet::Venus;
    Fail("--himmel: „" + text + "“ kennt das Programm nicht; möglich sind Mars und Venus.");
}

// Only the text is lowered, so end must be given in lower case: "Karte.SVG" ends with ".svg".
bool EndsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
            return false;
    return true;
}

// Each frame must stand long enough for a browser and short enough for a GIF.
void CheckPace(const ExportRequest& request) {
    const std::string tempo = "--tempo: " + std::to_string(request.Tempo) + " ist zu ";
    const std::string every = "; mit --jeder " + std::to_string(request.Every) + " sind ";
    // A film frame stands for Every steps, so a larger Every allows more days per second. With the
    // 3 days a step that the help text names, --jeder 2 covers 6 days a frame, and --tempo 60
    // shows each for a tenth of a second. The frame delays are in hundredths of a second, hence
    // the division by 100.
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

// The date in UTC, which can differ from the local one around midnight; the help text gives the
// sky's dates in UT as well.
sky::CalendarDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    // The two functions take their arguments in opposite order; both write to the caller's utc
    // rather than to a shared buffer.
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    // tm counts years from 1900 and months from 0: 126 and 0 are January 2026.
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

// The start date for a sky request without --von comes in as a parameter, so the result depends on
// the arguments alone and not on the clock. An option given twice keeps its last value, while a
// second word is an error.
ExportRequest ParseArguments(const std::vector<std::string>& args, const sky::CalendarDate& today) {
    ExportRequest request;
    bool haveWord = false, haveFrom = false;
    std::string wordOnly, skyOnly;  // the first option given that needs a word, or the real sky
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Anything that does not begin with two dashes is the word, and so are "-", "-x" and an
        // empty argument.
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
        // A lone "--" makes what follows a word even if it starts with dashes.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // --name=value or --name value
        std::string name = arg, value;
        bool hasValue = false;
        // Cut at the first "=", so "--csv=a=b.csv" names the file "a=b.csv". In "--csv=" the value
        // is present but empty, which hasValue tells apart from a missing one.
        const std::size_t eq = arg.find('=');
        if (eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        // The loop goes on after this, so a wrong argument further along still ends in an error
        // instead of the help.
        if (name == "--help" || name == "--hilfe") {
            request.Help = true;
            continue;
        }
        if (name == "--arbeitsblatt") {
            // A value is refused, not dropped: "--arbeitsblatt=nein" would otherwise switch the
            // worksheet on.
            if (hasValue) Fail("--arbeitsblatt nimmt keinen Wert.");
            request.Worksheet = true;
            continue;
        }
        if (name == "--version" || name == "--tasten") {
            if (hasValue) Fail(name + ": Diese Option hat keinen Wert.");
            (name == "--version" ? request.Version : request.Keys) = true;
            continue;
        }
        // Tested before a value is fetched, so a misspelt option is reported by its name and not
        // as lacking a value. Past this point the name is one of ten, and all of them take a
        // value; a new option must be added here as well as below.
        if (name != "--tage" && name != "--csv" && name != "--gif" && name != "--groesse" &&
            name != "--jeder" && name != "--tempo" && name != "--himmel" && name != "--von" && name != "--bis" &&
            name != "--karte")
            Fail("Unbekannte Option „" + name + "“. Eine Übersicht zeigt --hilfe.");
        // Remembered for the check after the loop, since --himmel may still follow. --csv and
        // --karte are missing here because they serve both kinds of request.
        if (wordOnly.empty() &&
            (name == "--tage" || name == "--gif" || name == "--groesse" || name == "--jeder"))
            wordOnly = name;
        if (skyOnly.empty() && (name == "--von" || name == "--bis")) skyOnly = name;
        if (!hasValue) {
            // "--csv --gif film.gif" lacks the CSV's name; it does not name a
            // file "--gif". Such a name can still be given as --csv=--gif.
            if (i + 1 == args.size() || args[i + 1].compare(0, 2, "--") == 0)
                Fail(name + ": Der Wert fehlt.");
            // Moving i on keeps the value from being read again as the word. One leading dash is
            // let through, so "--tage -5" reaches WholeNumber and gets the message about negative
            // numbers.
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
        if (name == "--himmel") {
            request.Planet = ParsePlanet(value);
            request.Sky = true;
        }
        if (name == "--von") {
            request.From = ParseDate(name, value);
            // Kept apart from the date so that today can be filled in later and the message about
            // --bis can say that the start was today.
            haveFrom = true;
        }
        if (name == "--bis") {
            request.To = ParseDate(name, value);
            request.HasTo = true;
        }
        if (name == "--karte") {
            NotEmpty(name, value);
            // The ending is required, so unlike --csv and --gif the chart cannot take "-" as its
            // file.
            if (!EndsWith(value, ".svg") && !EndsWith(value, ".gif"))
                Fail("--karte: „" + value + "“ endet weder auf .svg noch auf .gif.");
            request.ChartFile = value;
        }
    }
    // Help and version need no word, and no combination is checked for them. The other fields may
    // therefore be incomplete or contradictory here, so a caller has to look at these two first.
    if (request.Help || request.Version) return request;
    if (request.Sky) {
        if (haveWord)
            Fail("Zu --himmel gehört kein Wort der Vorführung; „" + request.Word + "“ ist zu viel.");
        if (!wordOnly.empty()) Fail(wordOnly + " gilt für ein Wort der Vorführung, nicht mit --himmel.");
        if (request.Keys) Fail("--tasten gilt für ein Wort der Vorführung, nicht mit --himmel.");
        if (request.Worksheet && request.ChartFile.empty()) Fail("--arbeitsblatt gilt nur mit --karte.");
        if (!haveFrom) request.From = today;
        if (request.HasTo) {
            // As day numbers the dates can be compared and subtracted across months and years.
            // Equal dates pass, giving a period with a difference of 0.
            const double from = sky::JulianDay(request.From), to = sky::JulianDay(request.To);
            if (to < from)
                Fail("--bis: " + DateText(request.To) + " liegt vor dem Anfang " + DateText(request.From) +
                     (haveFrom ? "." : " (heute)."));
            // The 200 years in this message and in the help are fixed text and must be changed
            // together with MaxSkyDays.
            if (to - from > MaxSkyDays)
                Fail("Der Zeitraum " + DateText(request.From) + " bis " + DateText(request.To) +
                     " ist länger als 200 Jahre.");
        }
        // Leaves before CheckPace, which concerns the film of a demonstration word.
        return request;
    }
    if (!skyOnly.empty()) Fail(skyOnly + " gilt nur mit --himmel.");
    if (request.Worksheet)
        Fail("--arbeitsblatt gilt nur mit --himmel: die Karte des Modells zeigt keine Sterne.");
    // Asks haveWord and not whether Word is empty, so an empty argument counts as a word given.
    if (!haveWord)
        Fail(
            "Das Wort fehlt, z. B. „MarsgeozentrischexzNeigung“, oder --himmel Mars. Eine Übersicht zeigt "
            "--hilfe.");
    // Waits until the loop is done because the limits for Tempo depend on Every, whichever was
    // given first. It runs without --gif too, on the defaults where an option is absent.
    CheckPace(request);
    return request;
}

std::string HelpText() {
    // A request nobody has changed, read for its initial values, so the defaults shown follow the
    // struct.
    const ExportRequest defaults;
    // Neighbouring literals merge by themselves; a + is needed where a number is inserted. The 3
    // days a step, the default 1 of --jeder and the star and day-mark figures are typed into the
    // text and do not follow any constant.
    return "Aufruf: planetenschleifen-export WORT [Optionen]\n"
           "        planetenschleifen-export --himmel Mars|Venus [--von TT.MM.JJJJ]\n"
           "            [--bis TT.MM.JJJJ] [--csv DATEI] [--karte DATEI.svg|DATEI.gif\n"
           "            [--arbeitsblatt]]\n"
           "\n"
           "Berechnet zum Wort der Vorführung die rückläufigen Bewegungen des Planeten:\n"
           "Stillstände, Opposition bzw. untere Konjunktion, Dauer und Bogen, als Tabelle\n"
           "auf der Standardausgabe; auf Wunsch eine CSV-Tabelle, ein GIF-Film und eine\n"
           "Karte der Schleifen (Breite gegen Länge, mit den Tagen des Modells).\n"
           "\n"
           "WORT wie bei planetenschleifen: „Mars“ äußerer Planet (sonst Venus),\n"
           "„geoz“ geozentrisch, „exz“ mit Exzentrizität, „Neigung“ mit Bahnneigung;\n"
           "genau „Berechnung“ setzt die Sonne tiefer.\n"
           "\n"
           "Optionen zum Wort:\n"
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
           "  --karte DATEI      die Schleifen als Karte, DATEI.svg oder DATEI.gif\n"
           "\n"
           "Der echte Himmel (--himmel Mars oder --himmel Venus): die wirklichen Schleifen\n"
           "mit Kalenderdaten (UT): beide Stillstände mit Stunde, Länge λ und Breite β,\n"
           "Opposition bzw. untere Konjunktion, Dauer, Bogen und der hellste Stern nahebei.\n"
           "  --von TT.MM.JJJJ   Anfang (Vorgabe heute; 01.01." +
           std::to_string(sky::FirstYear) + " bis 31.12." + std::to_string(sky::LastYear) +
           ")\n"
           "  --bis TT.MM.JJJJ   Ende (Vorgabe: die nächsten " +
           std::to_string(NextLoops) +
           " Schleifen);\n"
           "                     höchstens 200 Jahre\n"
           "  --csv DATEI        je Tag (0 Uhr UT) eine Zeile: Datum, Länge, Breite,\n"
           "                     Abstand, Elongation, rückläufig\n"
           "  --karte DATEI      Sternkarte der ersten Schleife, DATEI.svg (zum Drucken)\n"
           "                     oder DATEI.gif: Sterne bis 5. Größe, Ekliptik, die Bahn\n"
           "                     mit Stillständen und einer Marke alle 10 Tage\n"
           "  --arbeitsblatt     die Karte ohne Bahn, mit einer Tabelle der Orte zum\n"
           "                     Eintragen\n"
           "\n"
           "  --hilfe, --help    diese Übersicht\n"
           "  --version          die Versionsnummer\n"
           "\n"
           "DATEI „-“ ist die Standardausgabe; die Tabelle entfällt dann.\n"
           "\n"
           "Beispiele:\n"
           "  planetenschleifen-export MarsgeozentrischexzNeigung --tage 800 \\\n"
           "      --csv mars.csv --gif mars.gif --groesse 640x480 --jeder 2\n"
           "  planetenschleifen-export --himmel Mars --von 01.06.2026 --karte mars.svg\n";
}

std::string VersionText() {
    // Starting with a std::string makes each + join text; two plain literals could not be added.
    return std::string("planetenschleifen-export ") + PlanetenVersion + "\n";
}
