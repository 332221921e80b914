/*
 * Builds the whole table as one string: title and span, two rows of column headings, one row per
 * stretch, then the notes. A single TextColumns object lays out headings and rows, but the dashed
 * group line above them is measured by hand from the same widths, so a changed width has to be
 * changed in both places.
 */
#include "export/LoopTable.h"

#include "export/Numbers.h"
#include "export/TextColumns.h"

namespace {

std::string Degrees(double value, bool withSign = false) {
    return GermanNumber(value, 2, withSign) + "°";
}

}  // namespace

std::string LoopTable(const std::string& title, bool outerPlanet, int lastDay,
                      const std::vector<RetrogradeStretch>& stretches) {
    const std::string middle = outerPlanet ? "Opposition" : "unt. Konj.";
    std::string out = title + "\n";
    out += "Rückläufige Bewegung von Tag 0 bis Tag " + std::to_string(lastDay) +
           " (geozentrische ekliptikale Länge λ und Breite β)\n\n";
    if (stretches.empty()) return out + "Im Zeitraum läuft der Planet nicht rückläufig.\n";

    const TextColumns c{{3, 9, 8, 7, 10, 9, 8, 7, 6, 6}};
    // Group headings over the day and position columns of each stationary point.
    constexpr std::size_t group = 9 + 2 + 8 + 2 + 7;
    // Centres text between dashes over the three columns: "1. Stillstand" has 13 characters, so
    // fill is 28 - 13 - 2 = 13, split into 6 dashes left and 7 right. The text may have at most 26
    // characters, or the unsigned fill wraps round.
    auto heading = [](const std::string& text) {
        const std::size_t fill = group - TextLength(text) - 2, left = fill / 2;
        return std::string(left, '-') + " " + text + " " + std::string(fill - left, '-');
    };
    out += std::string(3 + 2, ' ') + heading("1. Stillstand") + std::string(2 + 10 + 2, ' ') +
           heading("2. Stillstand") + "\n";
    out += c.Row({"Nr.", "Tag", "λ", "β", middle, "Tag", "λ", "β", "Dauer", "Bogen"});
    out += c.Row({"", "", "", "", "Tag", "", "", "", "Tage", ""});
    bool reachesOut = false;
    int number = 0;
    for (const RetrogradeStretch& s : stretches) {
        // One end beyond the span is enough for the star: with lastDay 1000, a stretch from day
        // 980 to 1040 is marked and brings in the note below the table.
        const bool outside = s.Begin.Day < 0 || s.End.Day > lastDay;
        reachesOut = reachesOut || outside;
        out += c.Row({std::to_string(++number) + (outside ? "*" : ""), GermanNumber(s.Begin.Day, 2),
                      Degrees(s.Begin.Longitude), Degrees(s.Begin.Latitude, true),
                      GermanNumber(s.MiddleDay, 2), GermanNumber(s.End.Day, 2), Degrees(s.End.Longitude),
                      Degrees(s.End.Latitude, true), GermanNumber(s.Duration, 2), Degrees(s.Arc)});
    }
    out += "\n";
    if (reachesOut) out += "* Die Schleife reicht über den Zeitraum hinaus; sie ist ganz berechnet.\n";
    // Otherwise a reader who subtracts the printed days or longitudes wonders
    // at a last digit that differs.
    out +=
        "Dauer und Bogen sind vor dem Runden berechnet; sie können in der letzten Stelle\n"
        "von der Differenz der gerundeten Werte abweichen.\n";
    return out;
}
