/*
 * Draws up to MostModelLoops loops as panels stacked on one chart. For each stretch the model is
 * sampled into a track, LoopAxes fits axes to it, and grid, ecliptic, path and labels are drawn on
 * those axes. The running top carries the layout from panel to panel, so the chart's height is
 * known only after the last one.
 */
#include "export/ModelChart.h"

#include "export/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Degree = M_PI / 180;
constexpr double Width = 1200, Left = 70, Right = 30, Top = 70, PanelGap = 86, MaxHeight = 1000;
constexpr double DaysAround = 40, TrackDays = 0.25, MarkDays = 10;

std::string DayLabel(double day) {
    return std::to_string(int(std::lround(day)));
}

std::string Day(double day) {
    return "Tag " + GermanNumber(day, 1);
}

}  // namespace

Chart ModelChart(const std::string& title, const OrbitModel& model, bool outerPlanet, int lastDay,
                 const std::vector<RetrogradeStretch>& stretches) {
    Chart chart;
    chart.Width = int(Width);
    chart.Title = title;
    chart.Text({Left, 30}, title, 18, Anchor::Start, Ink::Black, true, "titel");
    chart.Text({Left, 52},
               "Breite gegen Länge (nach Osten, links, wachsend); Zahlen an der Bahn: Tage des Modells, eine "
               "Marke alle 10 Tage",
               13, Anchor::Start, Ink::Black, false, "untertitel");

    const int panels = std::min(int(stretches.size()), MostModelLoops);
    // Shares out what the fixed parts leave: three panels get (1000 - 70 - 3 * 86) / 3 = 224
    // pixels each, one alone gets 844. If the panels use their full height, the chart ends at
    // exactly MaxHeight. The max avoids a division by zero when there are no stretches.
    const double panelHeight = (MaxHeight - Top - panels * PanelGap) / std::max(panels, 1);
    const std::string middleWord = outerPlanet ? "Opposition" : "untere Konjunktion";
    double top = Top + 30;
    for (int k = 0; k < panels; ++k) {
        const RetrogradeStretch& s = stretches[std::size_t(k)];
        std::vector<TrackPoint> track;
        // The tiny tolerance keeps a last sample that summed rounding has pushed just past the
        // end. Longitudes go into the track as they come, so they can jump from 359 to 0 within a
        // loop.
        for (double day = s.Begin.Day - DaysAround; day <= s.End.Day + DaysAround + 1e-9; day += TrackDays) {
            const OrbitState o = OrbitAt(model, day / DaysPerYear);
            track.push_back({day, o.Longitude / Degree, o.Latitude / Degree});
        }
        const OrbitState m = OrbitAt(model, s.MiddleDay / DaysPerYear);
        const ChartAxes axes =
            LoopAxes(track, m.Longitude / Degree, Left, top, Width - Left - Right, panelHeight, 3, 2, 0.25);
        chart.Text({Left, top - 10},
                   std::to_string(k + 1) + ". Schleife: rückläufig von " + Day(s.Begin.Day) + " bis " +
                       Day(s.End.Day) + ", " + middleWord + " " + Day(s.MiddleDay),
                   14, Anchor::Start, Ink::Black, true, "schleife");
        const double lonSpan = axes.LongitudeMax - axes.LongitudeMin;
        DrawGrid(chart, axes, lonSpan > 40 ? 10 : 5, axes.LatitudeMax - axes.LatitudeMin > 16 ? 5 : 1);
        ChartLabels labels;
        labels.KeepWithin(axes);
        const ChartPoint eclipticRight = axes.At(axes.LongitudeMin, 0);
        chart.DashedLine(axes.At(axes.LongitudeMax, 0), eclipticRight, Ink::Gray, 1.5, 10, 6);
        labels.Place(chart, {eclipticRight.x - 6, eclipticRight.y - 6}, "Ekliptik", 13, Anchor::End,
                     Ink::Gray);
        std::vector<double> marks;
        // Marks stand on multiples of ten model days, not at ten-day distances from the stretch: a
        // start at day 123.4 gives a path from 83.4 and a first mark at 90.
        for (double day = std::ceil((s.Begin.Day - DaysAround) / MarkDays) * MarkDays;
             day <= s.End.Day + DaysAround; day += MarkDays)
            marks.push_back(day);
        DrawLoop(chart, axes, track,
                 {{s.Begin.Day, "Stillstand " + Day(s.Begin.Day), false},
                  {s.End.Day, "Stillstand " + Day(s.End.Day), false},
                  {s.MiddleDay, middleWord + " " + Day(s.MiddleDay), true}},
                 marks, DayLabel, labels);
        // Moves on by the height the axes really have, which need not be panelHeight.
        top += axes.Height + PanelGap;
    }
    if (int(stretches.size()) > panels)
        chart.Text({Left, top - PanelGap + 44},
                   "Weitere Schleifen bis Tag " + std::to_string(lastDay) + " zeigt die Tabelle.", 13);
    // Takes back the gap after the last panel and leaves 56 pixels below it, room for the note 44
    // pixels down.
    chart.Height = int(std::ceil(top - PanelGap + 56));
    return chart;
}
