/*
 * Lays out the loops as fixed-width text: a title, a note on the coordinates, three header lines
 * and one row per loop. The rows go through one column layout, while the line of group headings
 * above them is padded by hand to the same widths, so the two must change together.
 */
#include "export/SkyTable.h"

#include "export/Numbers.h"
#include "export/TextColumns.h"
#include "sky/Calendar.h"
#include "sky/Stars.h"

namespace {

std::string Degrees(double value, bool withSign = false) {
    return GermanNumber(value, 2, withSign) + "°";
}

}  // namespace

std::string NearbyStarText(sky::Planet planet, const sky::Loop& loop) {
    const sky::SkyPosition p = sky::PlanetAt(planet, loop.MiddleJulianDay);
    const sky::NearbyStar near =
        sky::BrightestNear(p.Longitude, p.Latitude, loop.MiddleJulianDay, NearbyStarRadius);
    // Star is null when no star lies within the radius.
    if (!near.Star) return "–";
    return GermanNumber(near.Distance, 1) + "° von " + sky::StarLabel(*near.Star);
}

std::string SkyLoopTable(sky::Planet planet, const std::string& heading,
                         const std::vector<sky::Loop>& loops) {
    std::string out = std::string("Der echte Himmel: ") + sky::PlanetName(planet) + ", " + heading + "\n";
    out += "Scheinbare geozentrische Länge λ und Breite β der Ekliptik des Datums; Zeiten in UT\n\n";
    if (loops.empty()) return out + "Im Zeitraum läuft " + sky::PlanetName(planet) + " nicht rückläufig.\n";

    const std::string middle = planet == sky::Planet::Mars ? "Opposition" : "unt. Konj.";
    // The last width is 0 because a left-aligned last cell never reads it.
    const TextColumns c{{3, 17, 8, 6, 10, 17, 8, 6, 5, 6, 0}, true};
    // Date, λ and β of one stationary point with the two gaps between them: 35 characters.
    constexpr std::size_t group = 17 + 2 + 8 + 2 + 6;
    auto heading2 = [](const std::string& text) {
        // For "1. Stillstand", 13 characters, fill is 35 - 13 - 2 = 20, ten dashes a side. fill is
        // unsigned, so a text must not exceed 33 characters.
        const std::size_t fill = group - TextLength(text) - 2, left = fill / 2;
        return std::string(left, '-') + " " + text + " " + std::string(fill - left, '-');
    };
    // The blanks stand for the number column and its gap, then for the middle date with a gap on
    // both sides.
    out += std::string(3 + 2, ' ') + heading2("1. Stillstand") + std::string(2 + 10 + 2, ' ') +
           heading2("2. Stillstand") + "\n";
    out += c.Row(
        {"Nr.", "Datum", "λ", "β", middle, "Datum", "λ", "β", "Dauer", "Bogen", "heller Stern nahebei"});
    out += c.Row({"", "", "", "", "", "", "", "", "Tage", "", ""});
    int number = 0;
    for (const sky::Loop& loop : loops) {
        out += c.Row({std::to_string(++number), sky::GermanDateHour(loop.Begin.JulianDay),
                      Degrees(loop.Begin.Longitude), Degrees(loop.Begin.Latitude, true),
                      sky::GermanDate(loop.MiddleJulianDay), sky::GermanDateHour(loop.End.JulianDay),
                      Degrees(loop.End.Longitude), Degrees(loop.End.Latitude, true),
                      GermanNumber(loop.Duration, 1), Degrees(loop.Arc), NearbyStarText(planet, loop)});
    }
    return out;
}
