// A chart as a list of simple figures in pixel coordinates (y downwards):
// built once, then written as SVG or drawn into pixels for a GIF, so that
// both files show the same picture.
#pragma once

#include <string>
#include <vector>

// The few colours of a printed chart; Path is the demonstration's red.
enum class Ink { Black, Gray, LightGray, Path };

enum class Anchor { Start, Middle, End };

struct ChartPoint {
    double x = 0, y = 0;
};

struct ChartItem {
    enum class Kind { Line, Dot, Ring, Text } What = Kind::Line;
    Ink Colour = Ink::Black;
    std::vector<ChartPoint> Points;  // Line: the polyline; Dot, Ring, Text: the one point
    double Size = 1;                 // Line: width; Dot, Ring: radius; Text: font size
    double Stroke = 1;               // Ring: width of the circle
    std::string Text;                // UTF-8; a Dot's is its tooltip in the SVG
    Anchor Align = Anchor::Start;    // Text: where the point lies on the baseline
    bool Bold = false;
    std::string Class;  // the SVG's class of the figure, for its readers
};

struct Chart {
    int Width = 0, Height = 0;
    std::string Title;             // UTF-8
    std::vector<ChartItem> Items;  // in drawing order

    void Line(std::vector<ChartPoint> points, Ink ink, double width, const std::string& cls = "");
    void Dot(ChartPoint at, double radius, Ink ink, const std::string& tooltip = "",
             const std::string& cls = "");
    void Ring(ChartPoint at, double radius, Ink ink, double width = 1.5);
    void Text(ChartPoint at, const std::string& text, double size, Anchor align = Anchor::Start,
              Ink ink = Ink::Black, bool bold = false, const std::string& cls = "");
    // A line of dashes and gaps of the given lengths in pixels.
    void DashedLine(ChartPoint from, ChartPoint to, Ink ink, double width, double dash, double gap);
};

// A rectangle of the chart showing ecliptic longitude growing to the left,
// as the sky looks facing south from the northern hemisphere, and latitude
// growing upwards; longitudes may run past 360 degrees to cross the equinox.
struct ChartAxes {
    double Left = 0, Top = 0, Width = 0, Height = 0;  // pixels
    double LongitudeMin = 0, LongitudeMax = 0;        // degrees
    double LatitudeMin = 0, LatitudeMax = 0;

    ChartPoint At(double longitude, double latitude) const;
    bool Inside(double longitude, double latitude) const;
    // A longitude moved by whole turns into the range, if it can be.
    double Unwrapped(double longitude) const;
};

// Texts placed so that none covers another: a text that would is left out.
struct ChartLabels {
    struct Box {
        double Left, Top, Right, Bottom;
    };
    std::vector<Box> Taken;
    // Texts stay inside; the whole plane if not set.
    Box Area{-1e9, -1e9, 1e9, 1e9};

    // Texts stay within the axes' rectangle.
    void KeepWithin(const ChartAxes& axes);

    // Reserves the area without writing anything (a mark, a star).
    void Reserve(ChartPoint centre, double halfWidth, double halfHeight);
    // Writes the text unless it would cover a text or area placed before.
    bool Place(Chart& chart, ChartPoint at, const std::string& text, double size, Anchor align,
               Ink ink = Ink::Black, bool bold = false);
};

// A planet's track: where it stood at each time (any unit: Julian days,
// model days), densely enough sampled to draw as a polyline.
struct TrackPoint {
    double Time = 0, Longitude = 0, Latitude = 0;
};

// Draws the track in the path's red, broken where it leaves the axes, and a
// mark at each of the given times, labelled by `label(time)` where there is
// room, on the side away from the nearest of the loops' middles.
void DrawTrack(Chart& chart, const ChartAxes& axes, const std::vector<TrackPoint>& track,
               const std::vector<double>& markTimes, std::string (*label)(double),
               const std::vector<ChartPoint>& middles, ChartLabels& labels);

// Keeps the track's line free of labels placed after this.
void ReserveTrack(ChartLabels& labels, const ChartAxes& axes, const std::vector<TrackPoint>& track);

// Writes the text at the first of the places (offsets from `at`, with the
// text's alignment there) where it covers nothing; false if none is free.
struct LabelPlace {
    ChartPoint Offset;
    Anchor Align = Anchor::Middle;
};
bool PlaceNear(Chart& chart, ChartLabels& labels, ChartPoint at, const std::vector<LabelPlace>& places,
               const std::string& text, double size, Ink ink, bool bold);

// Where the track stands at a time, between its samples.
TrackPoint TrackAt(const std::vector<TrackPoint>& track, double time);

// Axes around a loop's track with equal scales in both directions, as
// large as fit into the box maxWidth x maxHeight at (left, top): the track's
// extent and the margins (degrees) along and across it, the ecliptic always
// in view, at least minAspect times as high as wide in degrees.
ChartAxes LoopAxes(const std::vector<TrackPoint>& track, double middleLongitude, double left, double top,
                   double maxWidth, double maxHeight, double alongMargin, double acrossMargin,
                   double minAspect);

// What happens on a loop: its turns (a ring) and its middle (a disc).
struct TrackEvent {
    double Time = 0;
    std::string Text;
    bool Middle = false;
};

// A loop's track with its events labelled in bold beside them, outside the
// loop where there is room, then the marks and their labels (see DrawTrack).
void DrawLoop(Chart& chart, const ChartAxes& axes, const std::vector<TrackPoint>& track,
              const std::vector<TrackEvent>& events, const std::vector<double>& markTimes,
              std::string (*label)(double), ChartLabels& labels);

// Thin lines every `step` degrees, without labels: the worksheet's grid to
// plot by.
void DrawFineGrid(Chart& chart, const ChartAxes& axes, double step);

// Grid lines every `step` degrees in light grey, their degrees along the
// bottom and left edges, and the frame.
void DrawGrid(Chart& chart, const ChartAxes& axes, double longitudeStep, double latitudeStep);
