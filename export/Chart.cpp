/*
 * Builds charts as lists of figures in pixel coordinates and lays out a planet's looping track on
 * them. Degrees become pixels through ChartAxes, and the drawing functions append figures to
 * Chart::Items, where later ones lie on top of earlier ones. Texts compete for room through one
 * ChartLabels object that is passed along and remembers the boxes taken, so whatever is placed or
 * reserved first wins. That is why LoopAxes has to come first, then DrawLoop, which reserves the
 * track and the events before it writes any text and leaves the marks' labels to DrawTrack.
 */
#include "export/Chart.h"

#include "export/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The points are taken by value and moved into the item. There must be at least one, since both
// file writers read the first or last point without asking.
void Chart::Line(std::vector<ChartPoint> points, Ink ink, double width, const std::string& cls) {
    ChartItem item;
    item.What = ChartItem::Kind::Line;
    item.Colour = ink;
    item.Points = std::move(points);
    item.Size = width;
    item.Class = cls;
    Items.push_back(std::move(item));
}

void Chart::Dot(ChartPoint at, double radius, Ink ink, const std::string& tooltip, const std::string& cls) {
    ChartItem item;
    item.What = ChartItem::Kind::Dot;
    item.Colour = ink;
    item.Points = {at};
    item.Size = radius;
    item.Text = tooltip;
    item.Class = cls;
    Items.push_back(std::move(item));
}

// Size holds the radius and Stroke the circle's width, unlike a Line, whose width is in Size.
void Chart::Ring(ChartPoint at, double radius, Ink ink, double width) {
    ChartItem item;
    item.What = ChartItem::Kind::Ring;
    item.Colour = ink;
    item.Points = {at};
    item.Size = radius;
    item.Stroke = width;
    Items.push_back(std::move(item));
}

void Chart::Text(ChartPoint at, const std::string& text, double size, Anchor align, Ink ink, bool bold,
                 const std::string& cls) {
    ChartItem item;
    item.What = ChartItem::Kind::Text;
    item.Colour = ink;
    item.Points = {at};
    item.Size = size;
    item.Text = text;
    item.Align = align;
    item.Bold = bold;
    item.Class = cls;
    Items.push_back(std::move(item));
}

// Steps along the unit vector from one end to the other and appends a separate Line for each dash.
// A length of 10 with dash 4 and gap 3 gives dashes 0 to 4 and 7 to 10, the last cut at the end.
// dash + gap must be positive, or the loop would not advance.
void Chart::DashedLine(ChartPoint from, ChartPoint to, Ink ink, double width, double dash, double gap) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Equal ends have no direction; dividing by the length would give NaN.
    if (length <= 0) return;
    const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    for (double s = 0; s < length; s += dash + gap) {
        const double e = std::fmin(s + dash, length);
        Line({{from.x + ux * s, from.y + uy * s}, {from.x + ux * e, from.y + uy * e}}, ink, width);
    }
}

// Longitude is measured from LongitudeMax because it grows to the left: with 10 to 30 degrees on
// 200 pixels, 25 degrees lies 50 pixels from the left edge. Points outside the range are not
// clipped, so callers ask Inside first where that matters.
ChartPoint ChartAxes::At(double longitude, double latitude) const {
    const double lon = Unwrapped(longitude);
    return {Left + (LongitudeMax - lon) / (LongitudeMax - LongitudeMin) * Width,
            Top + (LatitudeMax - latitude) / (LatitudeMax - LatitudeMin) * Height};
}

bool ChartAxes::Inside(double longitude, double latitude) const {
    const double lon = Unwrapped(longitude);
    return lon >= LongitudeMin && lon <= LongitudeMax && latitude >= LatitudeMin && latitude <= LatitudeMax;
}

// Picks the turn that lies within 180 degrees of the range's middle. For axes from 350 to 390 the
// middle is 370, and longitude 5 becomes 365.
double ChartAxes::Unwrapped(double longitude) const {
    const double middle = 0.5 * (LongitudeMin + LongitudeMax);
    return middle + std::remainder(longitude - middle, 360.0);
}

void ChartLabels::KeepWithin(const ChartAxes& axes) {
    Area = {axes.Left, axes.Top, axes.Left + axes.Width, axes.Top + axes.Height};
}

// Neither the area nor the boxes already taken are checked, so reservations may overlap each
// other.
void ChartLabels::Reserve(ChartPoint c, double halfWidth, double halfHeight) {
    Taken.push_back({c.x - halfWidth, c.y - halfHeight, c.x + halfWidth, c.y + halfHeight});
}

// Estimates the text's box from its baseline point and tests it against the area and the boxes
// taken. On failure neither the chart nor Taken changes, so a caller can simply try another place.
bool ChartLabels::Place(Chart& chart, ChartPoint at, const std::string& text, double size, Anchor align,
                        Ink ink, bool bold) {
    // Characters, not bytes, at a little over half the size each.
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "März" counts four
    // characters in five bytes.
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    const double width = 0.6 * size * double(characters);
    double left = at.x;
    if (align == Anchor::Middle) left -= width / 2;
    if (align == Anchor::End) left -= width;
    // The baseline is at at.y: the box reaches one font size above it and 0.3 below for
    // descenders, with two pixels of air on either side.
    const Box box{left - 2, at.y - size, left + width + 2, at.y + 0.3 * size};
    if (box.Left < Area.Left || box.Right > Area.Right || box.Top < Area.Top || box.Bottom > Area.Bottom)
        return false;
    // Two boxes collide only if they overlap in both directions; boxes that merely touch are
    // allowed.
    for (const Box& b : Taken)
        if (box.Left < b.Right && b.Left < box.Right && box.Top < b.Bottom && b.Top < box.Bottom)
            return false;
    Taken.push_back(box);
    chart.Text(at, text, size, align, ink, bold);
    return true;
}

// Reserves a square of four pixels around each sample, not the lines between them, so only a
// densely sampled track is covered without holes.
void ReserveTrack(ChartLabels& labels, const ChartAxes& axes, const std::vector<TrackPoint>& track) {
    for (const TrackPoint& p : track)
        if (axes.Inside(p.Longitude, p.Latitude)) labels.Reserve(axes.At(p.Longitude, p.Latitude), 2, 2);
}

// The order of the places is the order of preference. Place writes the text itself when it
// succeeds, so the search must stop at the first success.
bool PlaceNear(Chart& chart, ChartLabels& labels, ChartPoint at, const std::vector<LabelPlace>& places,
               const std::string& text, double size, Ink ink, bool bold) {
    for (const LabelPlace& p : places)
        if (labels.Place(chart, {at.x + p.Offset.x, at.y + p.Offset.y}, text, size, p.Align, ink, bold))
            return true;
    return false;
}

// Interpolates linearly between the two samples around the time. The track needs at least two
// samples with rising, distinct times; a time before the first or after the last is extrapolated
// from the nearest pair.
TrackPoint TrackAt(const std::vector<TrackPoint>& track, double time) {
    std::size_t i = 1;
    while (i + 1 < track.size() && track[i].Time < time) ++i;
    const TrackPoint& a = track[i - 1];
    const TrackPoint& b = track[i];
    const double k = (time - a.Time) / (b.Time - a.Time);
    // The remainder takes the short way round: from 359 to 1 degree is +2, so halfway is 360. The
    // result may leave 0 to 360, which the axes' Unwrapped takes care of.
    return {time, a.Longitude + k * std::remainder(b.Longitude - a.Longitude, 360.0),
            a.Latitude + k * (b.Latitude - a.Latitude)};
}

// Works in three passes: the line in unbroken pieces, then all marks with their areas reserved,
// then the labels. Marks come before labels so that no label can cover a mark that is drawn later.
void DrawTrack(Chart& chart, const ChartAxes& axes, const std::vector<TrackPoint>& track,
               const std::vector<double>& markTimes, std::string (*label)(double),
               const std::vector<ChartPoint>& middles, ChartLabels& labels) {
    constexpr double width = 2.5, markRadius = 3.5, labelSize = 12, labelDistance = 15;
    std::vector<ChartPoint> piece;
    double last = 0;
    for (const TrackPoint& p : track) {
        // A jump across the chart is the longitude passing 0 or 360 degrees.
        const bool inside = axes.Inside(p.Longitude, p.Latitude);
        const double lon = axes.Unwrapped(p.Longitude);
        // Ends the piece at a point outside or at a jump. After a jump the current point is still
        // inside and starts the next piece; a piece of a single point is dropped.
        if (!inside || (!piece.empty() && std::fabs(lon - last) > 180)) {
            if (piece.size() > 1) chart.Line(piece, Ink::Path, width, "bahn");
            piece.clear();
        }
        if (inside) piece.push_back(axes.At(p.Longitude, p.Latitude));
        last = lon;
    }
    // The last piece has no break after it to write it out.
    if (piece.size() > 1) chart.Line(piece, Ink::Path, width, "bahn");

    for (double t : markTimes) {
        const TrackPoint p = TrackAt(track, t);
        if (!axes.Inside(p.Longitude, p.Latitude)) continue;
        const ChartPoint at = axes.At(p.Longitude, p.Latitude);
        chart.Dot(at, markRadius, Ink::Path, "", "marke");
        labels.Reserve(at, markRadius + 1, markRadius + 1);
    }
    for (double t : markTimes) {
        const TrackPoint p = TrackAt(track, t);
        if (!axes.Inside(p.Longitude, p.Latitude)) continue;
        const ChartPoint at = axes.At(p.Longitude, p.Latitude);
        // Across the track, on the side away from the loop's middle.
        const ChartPoint a = axes.At(TrackAt(track, t - 1).Longitude, TrackAt(track, t - 1).Latitude);
        // The points one time unit before and after give the track's direction in pixels; at the
        // track's ends TrackAt extrapolates them.
        const ChartPoint b = axes.At(TrackAt(track, t + 1).Longitude, TrackAt(track, t + 1).Latitude);
        // Without any middles this stays the mark itself, the product below is 0 and the normal is
        // not turned round.
        ChartPoint away = at;
        double nearest = HUGE_VAL;
        for (const ChartPoint& m : middles) {
            const double d = std::hypot(m.x - at.x, m.y - at.y);
            if (d < nearest) {
                nearest = d;
                away = m;
            }
        }
        // The direction turned by a right angle, then scaled to length 1.
        double nx = -(b.y - a.y), ny = b.x - a.x;
        const double n = std::hypot(nx, ny);
        // Where the planet stands still between the two times there is no direction, and the mark
        // goes unlabelled.
        if (n == 0) continue;
        nx /= n;
        ny /= n;
        // A negative product means the normal points towards the middle, so it is reversed.
        if (nx * (at.x - away.x) + ny * (at.y - away.y) < 0) {
            nx = -nx;
            ny = -ny;
        }
        const std::string text = label(t);
        // The baseline is lowered by about a third of the font size to centre the text on its
        // point. A mostly vertical normal centres the text sideways; otherwise it runs away from
        // the track. A label without room is dropped, its mark stays.
        labels.Place(chart, {at.x + nx * labelDistance, at.y + ny * labelDistance + labelSize * 0.35}, text,
                     labelSize, std::fabs(nx) < 0.5 ? Anchor::Middle : (nx > 0 ? Anchor::Start : Anchor::End),
                     Ink::Path);
    }
}

// For example, longitudes 100 to 120 with margin 5 give 95 to 125. Latitudes 1 to 4 with margin 2
// need 8 degrees, but minAspect 0.5 asks for 15, rounded outwards to -6 to 10. In a box of 600 x
// 400 the scale is min(20, 25) = 20, so the axes measure 600 x 320. An empty track would leave the
// limits infinite.
ChartAxes LoopAxes(const std::vector<TrackPoint>& track, double middleLongitude, double left, double top,
                   double maxWidth, double maxHeight, double alongMargin, double acrossMargin,
                   double minAspect) {
    // Latitude starts at 0 rather than at infinity, which keeps the ecliptic inside the range.
    double lonMin = HUGE_VAL, lonMax = -HUGE_VAL, latMin = 0, latMax = 0;
    for (const TrackPoint& p : track) {
        const double lon = middleLongitude + std::remainder(p.Longitude - middleLongitude, 360.0);
        lonMin = std::fmin(lonMin, lon);
        lonMax = std::fmax(lonMax, lon);
        latMin = std::fmin(latMin, p.Latitude);
        latMax = std::fmax(latMax, p.Latitude);
    }
    ChartAxes a;
    a.LongitudeMin = std::floor(lonMin - alongMargin);
    a.LongitudeMax = std::ceil(lonMax + alongMargin);
    const double lonSpan = a.LongitudeMax - a.LongitudeMin;
    const double latSpan = std::fmax(latMax - latMin + 2 * acrossMargin, minAspect * lonSpan);
    const double latMiddle = 0.5 * (latMin + latMax);
    a.LatitudeMin = std::floor(latMiddle - latSpan / 2);
    a.LatitudeMax = std::ceil(latMiddle + latSpan / 2);
    // The smaller scale serves both directions, so a degree is equally long along and across.
    const double scale = std::fmin(maxWidth / lonSpan, maxHeight / (a.LatitudeMax - a.LatitudeMin));
    a.Left = left;
    a.Top = top;
    a.Width = lonSpan * scale;
    a.Height = (a.LatitudeMax - a.LatitudeMin) * scale;
    return a;
}

void DrawLoop(Chart& chart, const ChartAxes& axes, const std::vector<TrackPoint>& track,
              const std::vector<TrackEvent>& events, const std::vector<double>& markTimes,
              std::string (*label)(double), ChartLabels& labels) {
    // All reservations precede the first text, so an event's name cannot cover another event's
    // symbol or the track.
    ReserveTrack(labels, axes, track);
    std::vector<ChartPoint> middles;
    for (const TrackEvent& e : events) {
        const TrackPoint p = TrackAt(track, e.Time);
        labels.Reserve(axes.At(p.Longitude, p.Latitude), 9, 9);
        if (e.Middle) middles.push_back(axes.At(p.Longitude, p.Latitude));
    }
    // Without a middle event, the centre of the axes tells inside from outside.
    if (middles.empty()) middles.push_back({axes.Left + axes.Width / 2, axes.Top + axes.Height / 2});
    for (const TrackEvent& e : events) {
        const TrackPoint p = TrackAt(track, e.Time);
        if (!axes.Inside(p.Longitude, p.Latitude)) continue;
        const ChartPoint at = axes.At(p.Longitude, p.Latitude);
        // Above or below, outside the loop first, then further out, then
        // inside, then beside.
        const double up = -16, down = 26, further = 18;
        std::vector<LabelPlace> places = {{{0, up}}, {{0, up - further}}, {{0, down}}, {{0, down + further}}};
        // y grows downwards, so this event lies below the middle: the two places below move ahead
        // of the two above.
        if (at.y > middles.front().y)
            std::swap_ranges(places.begin(), places.begin() + 2, places.begin() + 2);
        for (const double dy : {4.5, -12.0, 22.0}) {
            places.push_back({{-22, dy}, Anchor::End});
            places.push_back({{22, dy}, Anchor::Start});
        }
        // A turn or the middle is named even where every place is crowded.
        if (!PlaceNear(chart, labels, at, places, e.Text, 13, Ink::Path, true))
            chart.Text({at.x + places[0].Offset.x, at.y + places[0].Offset.y}, e.Text, 13, places[0].Align, Ink::Path,
                       true);
    }
    DrawTrack(chart, axes, track, markTimes, label, middles, labels);
    // The symbols come last so that they lie on top of the track's line.
    for (const TrackEvent& e : events) {
        const TrackPoint p = TrackAt(track, e.Time);
        if (!axes.Inside(p.Longitude, p.Latitude)) continue;
        if (e.Middle)
            chart.Dot(axes.At(p.Longitude, p.Latitude), 5, Ink::Path, e.Text, "mitte");
        else
            chart.Ring(axes.At(p.Longitude, p.Latitude), 8, Ink::Path, 2);
    }
}

void DrawFineGrid(Chart& chart, const ChartAxes& a, double step) {
    // Starts at the first multiple of the step inside the range: from 97 with step 5, at 100. The
    // small tolerance keeps the last line when repeated adding overshoots the limit slightly. The
    // step must be positive.
    for (double lon = std::ceil(a.LongitudeMin / step) * step; lon <= a.LongitudeMax + 1e-9; lon += step) {
        const double x = a.At(lon, a.LatitudeMin).x;
        chart.Line({{x, a.Top}, {x, a.Top + a.Height}}, Ink::LightGray, 0.4, "feingitter");
    }
    for (double lat = std::ceil(a.LatitudeMin / step) * step; lat <= a.LatitudeMax + 1e-9; lat += step) {
        const double y = a.At(a.LongitudeMin, lat).y;
        chart.Line({{a.Left, y}, {a.Left + a.Width, y}}, Ink::LightGray, 0.4, "feingitter");
    }
}

// The degree labels stand outside the axes' rectangle, below and to the left, and bypass
// ChartLabels, so the caller has to leave margins there.
void DrawGrid(Chart& chart, const ChartAxes& a, double longitudeStep, double latitudeStep) {
    constexpr double labelSize = 13;
    const double bottom = a.Top + a.Height, right = a.Left + a.Width;
    for (double lon = std::ceil(a.LongitudeMin / longitudeStep) * longitudeStep; lon <= a.LongitudeMax + 1e-9;
         lon += longitudeStep) {
        const double x = a.At(lon, a.LatitudeMin).x;
        chart.Line({{x, a.Top}, {x, bottom}}, Ink::LightGray, 1, "gitter");
        // Brings the longitude into 0 to 360 for display: 370 is shown as 10, and -10 as 350. The
        // second fmod is needed because the first keeps the sign.
        const double shown = std::fmod(std::fmod(lon, 360.0) + 360.0, 360.0);
        chart.Text({x, bottom + 17}, GermanNumber(shown, 0) + "°", labelSize, Anchor::Middle, Ink::Black,
                   false, "laenge");
    }
    for (double lat = std::ceil(a.LatitudeMin / latitudeStep) * latitudeStep; lat <= a.LatitudeMax + 1e-9;
         lat += latitudeStep) {
        const double y = a.At(a.LongitudeMin, lat).y;
        chart.Line({{a.Left, y}, {right, y}}, Ink::LightGray, 1, "gitter");
        chart.Text({a.Left - 6, y + 4.5}, GermanNumber(lat, 0, lat != 0) + "°", labelSize, Anchor::End,
                   Ink::Black, false, "breite");
    }
    // Five points close the rectangle; drawn last, the frame covers the ends of the grid lines.
    chart.Line({{a.Left, a.Top}, {right, a.Top}, {right, bottom}, {a.Left, bottom}, {a.Left, a.Top}},
               Ink::Black, 1, "rahmen");
}
