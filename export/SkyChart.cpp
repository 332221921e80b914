/*
 * Draws one loop of a planet among the catalogue's stars, either finished or as a worksheet with a
 * table of positions in place of the path. The planet is sampled first, because the axes come from
 * its track and everything else is placed on them. Discs and lines are drawn in the order in which
 * they should cover each other, while one ChartLabels object is handed from the ecliptic to the
 * stars, the path and finally the star names.
 */
#include "export/SkyChart.h"

#include "export/Numbers.h"
#include "sky/Calendar.h"
#include "sky/Stars.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Width = 1200, MarginLeft = 70, MarginRight = 30, MarginTop = 78, MarginBottom = 76;
constexpr double MaxPlotHeight = 660;
constexpr double Margin = 3;          // degrees along the path beyond its ends
constexpr double LatitudeMargin = 5;  // and across it
constexpr double LabelledMagnitude = 3.5;
constexpr int MostNames = 10;
constexpr double TrackStep = 0.25;  // days between the path's samples

double Radius(double magnitude) {
    return std::clamp(0.8 + 1.1 * (5.2 - magnitude), 0.8, 8.0);
}

std::string Degrees(double value, bool withSign = false) {
    return GermanNumber(value, 1, withSign) + "°";
}

}  // namespace

// Julian days change at noon, so midnight has the fraction .5; hence the half day taken off before
// rounding up and added again after. A path starting at 2460000.2 gets its first mark at
// 2460000.5. Path marks and worksheet table both use this list, so they show the same dates.
std::vector<double> SkyChartMarks(const sky::Loop& loop) {
    std::vector<double> marks;
    // Midnights, starting with the first at or after the path's start.
    const double first = std::ceil(loop.Begin.JulianDay - ChartDaysAround - 0.5) + 0.5;
    for (double jd = first; jd <= loop.End.JulianDay + ChartDaysAround; jd += ChartMarkDays)
        marks.push_back(jd);
    return marks;
}

Chart SkyChart(sky::Planet planet, const sky::Loop& loop, bool worksheet) {
    std::vector<TrackPoint> track;
    for (double jd = loop.Begin.JulianDay - ChartDaysAround;
         jd <= loop.End.JulianDay + ChartDaysAround + 1e-9; jd += TrackStep) {
        const sky::SkyPosition p = sky::PlanetAt(planet, jd);
        track.push_back({jd, p.Longitude, p.Latitude});
    }
    const sky::SkyPosition middle = sky::PlanetAt(planet, loop.MiddleJulianDay);
    const ChartAxes axes =
        LoopAxes(track, middle.Longitude, MarginLeft, MarginTop, Width - MarginLeft - MarginRight,
                 MaxPlotHeight, Margin, LatitudeMargin, 0.6);
    const double lonSpan = axes.LongitudeMax - axes.LongitudeMin;

    const std::vector<double> marks = SkyChartMarks(loop);
    // A third of the marks, rounded up: 17 marks make 6 rows, in columns of 6, 6 and 5. It is zero
    // only when the table loop below does not run, which keeps the divisions there valid.
    const int tableRows = worksheet ? int(marks.size() + 2) / 3 : 0;
    const double tableTop = axes.Top + axes.Height + MarginBottom;

    Chart chart;
    chart.Width = int(std::ceil(axes.Left + axes.Width + MarginRight));
    chart.Height = int(std::ceil(tableTop + (worksheet ? 40 + 19 * tableRows : 0) + 6));
    // "des Mars", "der Venus".
    const std::string ofPlanet =
        std::string(planet == sky::Planet::Mars ? "des " : "der ") + sky::PlanetName(planet);
    const std::string name = sky::PlanetName(planet);
    // Every planet other than Mars gets the wording of an inner planet.
    const std::string middleWord = planet == sky::Planet::Mars ? "Opposition" : "untere Konjunktion";
    // The worksheet's year is that of the loop's middle, which settles it for a loop running
    // across New Year.
    chart.Title = worksheet ? "Arbeitsblatt: die Schleife " + ofPlanet + " " +
                                  std::to_string(sky::DateAt(loop.MiddleJulianDay).Year)
                            : name + ": rückläufig vom " + sky::GermanDateHour(loop.Begin.JulianDay) +
                                  " bis " + sky::GermanDateHour(loop.End.JulianDay) + " (UT)";
    chart.Text({axes.Left, 30}, chart.Title, 20, Anchor::Start, Ink::Black, true, "titel");
    chart.Text({axes.Left, 54},
               worksheet ? "Trage die Orte aus der Tabelle ein und verbinde sie in der Reihenfolge der Daten."
                         : middleWord + " am " + sky::GermanDate(loop.MiddleJulianDay) + " · Dauer " +
                               GermanNumber(loop.Duration, 1) + " Tage · Bogen " + Degrees(loop.Arc),
               14, Anchor::Start, Ink::Black, false, "untertitel");

    // The fine grid comes first so that the main lines lie over it.
    if (worksheet) DrawFineGrid(chart, axes, 1);
    DrawGrid(chart, axes, lonSpan > 40 ? 10 : 5, axes.LatitudeMax - axes.LatitudeMin > 16 ? 5 : 2);
    chart.Text({axes.Left + axes.Width / 2, axes.Top + axes.Height + 40},
               "ekliptikale Länge des Datums (nach Osten, links, wachsend)", 14, Anchor::Middle);
    chart.Text({axes.Left - 6, axes.Top - 8}, "Breite", 13, Anchor::End);
    chart.Text({axes.Left + axes.Width, axes.Top + axes.Height + 62},
               "Sterne bis 5. Größe aus dem Yale Bright Star Catalogue; Zeiten in UT", 11, Anchor::End,
               Ink::Gray);

    // The ecliptic, dashed.
    const ChartPoint eclipticLeft = axes.At(axes.LongitudeMax, 0),
                     eclipticRight = axes.At(axes.LongitudeMin, 0);
    chart.DashedLine(eclipticLeft, eclipticRight, Ink::Gray, 1.5, 10, 6);
    ChartLabels labels;
    labels.KeepWithin(axes);
    labels.Place(chart, {eclipticRight.x - 6, eclipticRight.y - 6}, "Ekliptik", 13, Anchor::End, Ink::Gray);

    // The stars, faintest first so that a bright one's disc lies on top.
    std::vector<std::pair<const sky::CatalogueStar*, ChartPoint>> shown;
    // Counting down gives faintest first only as long as the catalogue is sorted from bright to
    // faint.
    for (int i = sky::CatalogueStarCount - 1; i >= 0; --i) {
        const sky::CatalogueStar& star = sky::CatalogueStars[i];
        // All stars are brought to the date of the loop's middle, since the chart has a single
        // grid; precession moves them by only about 50 arcseconds a year.
        const sky::Spherical s = sky::StarOfDate(sky::EclipticDirection(star), loop.MiddleJulianDay);
        if (!axes.Inside(s.Longitude, s.Latitude)) continue;
        const ChartPoint at = axes.At(s.Longitude, s.Latitude);
        chart.Dot(at, Radius(star.Magnitude), Ink::Black,
                  sky::StarLabel(star) + ", " + GermanNumber(star.Magnitude, 2) + " mag", "stern");
        shown.push_back({&star, at});
        // Every visible star reserves its disc before the path's labels and the names look for a
        // place.
        labels.Reserve(at, Radius(star.Magnitude), Radius(star.Magnitude));
    }

    if (!worksheet)
        DrawLoop(chart, axes, track,
                 {{loop.Begin.JulianDay, "Stillstand " + sky::GermanDateHour(loop.Begin.JulianDay), false},
                  {loop.End.JulianDay, "Stillstand " + sky::GermanDateHour(loop.End.JulianDay), false},
                  {loop.MiddleJulianDay, middleWord + " " + sky::GermanDate(loop.MiddleJulianDay), true}},
                 marks, sky::ShortGermanDate, labels);

    // Names last, brightest first, where they find room beside their stars.
    int named = 0;
    // The discs were collected in drawing order; the names need the opposite one, so that the
    // limit of MostNames favours the brightest stars.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first->Magnitude < b.first->Magnitude; });
    for (const auto& s : shown) {
        const char* properName = sky::ProperName(*s.first);
        if (!properName || s.first->Magnitude > LabelledMagnitude || named == MostNames) continue;
        const double r = Radius(s.first->Magnitude);
        // Four places are offered: right, left, lower right and upper right, with the sideways
        // distance growing with the disc. The count rises by the result of PlaceNear, not by the
        // attempt.
        named += PlaceNear(chart, labels, s.second,
                           {{{r + 4, 4.5}, Anchor::Start},
                            {{-r - 4, 4.5}, Anchor::End},
                            {{r + 4, 18}, Anchor::Start},
                            {{r + 4, -9}, Anchor::Start}},
                           properName, 14, Ink::Black, false);
    }

    if (worksheet) {
        chart.Text({axes.Left, tableTop + 6}, "Orte " + ofPlanet + " um 0 Uhr UT (Länge und Breite in Grad)",
                   14, Anchor::Start, Ink::Black, true, "tabelle");
        for (std::size_t i = 0; i < marks.size(); ++i) {
            // Computed afresh for the midnight itself, as the track's samples start at the path's
            // own time of day and need not hit it.
            const sky::SkyPosition p = sky::PlanetAt(planet, marks[i]);
            // Fills column by column, 360 pixels apart: with 6 rows, entry 7 lands in the second
            // column, second row. The two numbers are anchored at their ends, so their decimals
            // line up.
            const double x = axes.Left + double(i / std::size_t(tableRows)) * 360;
            const double y = tableTop + 32 + 19 * double(i % std::size_t(tableRows));
            chart.Text({x, y}, sky::GermanDate(marks[i]), 13, Anchor::Start, Ink::Black, false, "datum");
            chart.Text({x + 165, y}, Degrees(p.Longitude), 13, Anchor::End);
            chart.Text({x + 240, y}, Degrees(p.Latitude, true), 13, Anchor::End);
        }
    }
    return chart;
}
