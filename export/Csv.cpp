#include "export/Csv.h"

#include "export/Numbers.h"
#include "export/TextFile.h"
#include "export/Steps.h"

#include <cmath>
#include <vector>

namespace {

constexpr double Degree = M_PI / 180;

// Angle at the Earth between the Sun and the planet, in degrees.
double Elongation(const OrbitState& s) {
    const double sx = -s.EarthX, sy = -s.EarthY;  // towards the Sun; it lies in the ecliptic
    const double px = s.PlanetTiltedX - s.EarthX, py = s.PlanetTiltedY - s.EarthY, pz = s.PlanetTiltedZ;
    const double dot = sx * px + sy * py;
    const double cx = sy * pz, cy = -sx * pz, cz = sx * py - sy * px;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) / Degree;
}

}  // namespace

// Every field is quoted: LibreOffice's import dialog splits at commas and
// tabs as well as at semicolons unless told otherwise, and would cut every
// decimal comma.
std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (const std::string& field : fields) {
        if (!row.empty()) row += ';';
        row += '"';
        for (char c : field) row += c == '"' ? std::string("\"\"") : std::string(1, c);
        row += '"';
    }
    return row + "\r\n";
}

std::string CsvTable(const OrbitModel& model, int steps) {
    std::string out = "\xEF\xBB\xBF";  // byte-order mark
    out += CsvRow({"Tag", "Länge λ (Grad)", "Breite β (Grad)", "Abstand Erde–Planet (AE)", "Elongation (Grad)",
                "rückläufig"});
    for (int k = 0; k < steps; ++k) {
        const double t = StepTime(k);
        const OrbitState s = OrbitAt(model, t);
        out += CsvRow({GermanNumber(t * DaysPerYear, 2), GermanNumber(s.Longitude / Degree, 4),
                    GermanNumber(s.Latitude / Degree, 4), GermanNumber(s.Distance, 4),
                    GermanNumber(Elongation(s), 4), LongitudeRate(model, t) < 0 ? "ja" : "nein"});
    }
    return out;
}

void WriteCsv(const std::string& fileName, const OrbitModel& model, int steps) {
    const std::string text = CsvTable(model, steps);
    WriteTextFile(fileName, text);
}
