/*
 * Computes the whole table in memory before the file is created, so nothing is written until every
 * row is there.
 */
#include "export/SkyCsv.h"

#include "export/Csv.h"
#include "export/Numbers.h"
#include "export/TextFile.h"
#include "sky/Calendar.h"
#include "sky/Loops.h"

std::string SkyCsvTable(sky::Planet planet, double first, double last) {
    std::string out = "\xEF\xBB\xBF";  // byte-order mark
    out += CsvRow({"Datum (0 Uhr UT)", "Länge λ (Grad)", "Breite β (Grad)", "Abstand Erde–Planet (AE)",
                   "Elongation (Grad)", "rückläufig"});
    // The 1e-9 absorbs rounding in last, so its row is kept: 10.5 to 12.5 gives three rows. A last
    // before first leaves the header alone.
    for (double jd = first; jd <= last + 1e-9; jd += 1) {
        const sky::SkyPosition p = sky::PlanetAt(planet, jd);
        out += CsvRow({sky::GermanDate(jd), GermanNumber(p.Longitude, 4), GermanNumber(p.Latitude, 4),
                       GermanNumber(p.Distance, 4), GermanNumber(p.Elongation, 4),
                       sky::LongitudeRate(planet, jd) < 0 ? "ja" : "nein"});
    }
    return out;
}

void WriteSkyCsv(const std::string& fileName, sky::Planet planet, double first, double last) {
    const std::string text = SkyCsvTable(planet, first, last);
    WriteTextFile(fileName, text);
}
