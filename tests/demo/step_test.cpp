// One animation step: the model's positions and the strip point, the pixels
// of real frames (bodies, lines, texts), the erase pass, the traces with
// their reset and the jump at longitude 0, the ecliptic-only mode, the trace
// tables' bounds, and a long run in every configuration.
#include "console/Backend.h"
#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "console/TextLines.h"
#include "console/Viewport.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/StatusLine.h"
#include "demo/Step.h"
#include "runtime/Cp1252.h"
#include "runtime/Program.h"
#include "support/FakeArguments.h"
#include "support/Frame.h"
#include "support/StartRun.h"
#include "surface/Surface.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

// The pixels the surface paints for a line: pixel i of the major axis at
// minor offset floor((2*i*minor + major) / (2*major)), the end point left out.
std::vector<Pixel> LinePixels(int x1, int y1, int x2, int y2) {
    std::vector<Pixel> out;
    const long long dx = (long long)x2 - x1, dy = (long long)y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    for (long long i = 0; i < major; ++i) {
        const long long k = (2 * i * minor + major) / (2 * major);
        const long long m = (xMajor ? x1 : y1) + i * sMajor;
        const long long n = (xMajor ? y1 : x1) + k * sMinor;
        out.emplace_back(int(xMajor ? m : n), int(xMajor ? n : m));
    }
    return out;
}

void AddLine(PixelSet& s, int x1, int y1, int x2, int y2) {
    for (const Pixel& p : LinePixels(x1, y1, x2, y2)) s.insert(p);
}

void AddBox(PixelSet& s, int cx, int cy, int r) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) s.insert({x, y});
}

bool OnScreen(int x, int y) {
    return x >= 0 && y >= 0 && x <= MaxX() && y <= MaxY();
}

std::string RightJustified(std::string s, std::size_t width) {
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

surface::ColorValue Rgb(int index) {
    return Palette[index];
}

void FillScreen(int index) {
    const surface::ColorValue brush = Canvas->BrushColor();
    Canvas->SetBrushColor(Palette[index]);
    Canvas->FillRect(0, 0, Canvas->Width(), Canvas->Height());
    Canvas->SetBrushColor(brush);
}

// Pixels of colour index in a rectangle (inclusive bounds).
int Count(int index, int left, int top, int right, int bottom) {
    const surface::ColorValue c = Rgb(index);
    int n = 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, Canvas->Height() - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, Canvas->Width() - 1); ++x)
            n += Canvas->Pixel(x, y) == c;
    return n;
}

// Pixels within distance r - 1 of the centre that are not of the colour,
// leaving out those in except.
int OffColourInDisc(int cx, int cy, int r, int index, const PixelSet& except = {}) {
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 > (r - 1) * (r - 1) || except.count({x, y}) || !OnScreen(x, y)) continue;
            n += PixelColorIndex(x, y) != index;
        }
    return n;
}

// How many of 360 points around a circle have a pixel of the colour within
// one pixel.
int RingHits(int cx, int cy, int r, int index) {
    int hits = 0;
    for (int deg = 0; deg < 360; ++deg) {
        const int x = cx + int(std::lround(r * std::cos(deg * M_PI / 180)));
        const int y = cy - int(std::lround(r * std::sin(deg * M_PI / 180)));
        bool hit = false;
        for (int dy = -1; dy <= 1 && !hit; ++dy)
            for (int dx = -1; dx <= 1 && !hit; ++dx) hit = Count(index, x + dx, y + dy, x + dx, y + dy) == 1;
        hits += hit;
    }
    return hits;
}

// The construction points as the program starts: at the origin.
void ResetConstructionPoints() {
    EpicycleX = EpicycleY = EccentricCentreX = EccentricCentreY = 0;
}

int SX(double x) {
    return ToScreenX(x);
}
int SY(double y) {
    return ToScreenY(y);
}

PixelSet SightLinePixels() {
    PixelSet s;
    AddLine(s, SX(EarthX), SY(EarthY), SX(SightEndX), SY(SightEndY));
    return s;
}

// Where the model puts the bodies at time t (heliocentric), and the
// planet's ecliptic longitude and latitude seen from the Earth.
struct Sky {
    double earthX, earthY, planetX, planetY, lon, lat;
};

Sky Model(const RunOptions& r, double t) {
    const double a = r.outer ? 1.523 : 0.723;
    const double e = r.eccentricity ? (r.outer ? 0.0934 : 0.0068) : 0.0;
    const double i = r.inclination ? (r.outer ? 1.85 : 3.395) * M_PI / 180 : 0.0;
    const double w = 2 * M_PI / std::pow(a, 1.5);
    Sky s{};
    s.earthX = std::cos(2 * M_PI * t + M_PI / 2);
    s.earthY = std::sin(2 * M_PI * t + M_PI / 2);
    s.planetX = a * std::cos(w * t + M_PI / 2) + e * a;
    s.planetY = a * std::sin(w * t + M_PI / 2);
    const double dx = s.planetX - s.earthX;
    const double dy = s.planetY * std::cos(i) - s.earthY;
    const double dz = s.planetY * std::sin(i);
    s.lon = std::atan2(dy, dx);
    if (s.lon < 0) s.lon += 2 * M_PI;
    s.lat = std::atan2(dz, std::hypot(dx, dy));
    return s;
}

// Rounding of a value that is not within a hair of a half.
bool ClearOfHalf(double v) {
    return std::fabs(v - std::floor(v) - 0.5) > 1e-6;
}

// A text's box as the console lays it out; both ends included.
struct Box {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Box TextBox(int x, int y, int alignX, int alignY, const std::string& text) {
    const int w = Canvas->TextWidth(text), h = Canvas->TextHeight(text);
    const int left = alignX == 0 ? x : alignX == 1 ? x - w / 2 : x - w;
    const int top = alignY == 0 ? y - h : alignY == 1 ? y - h / 2 : y;
    return {left, top, left + w - 1, top + h - 1};
}

struct TextAt {
    int x, y, alignX, alignY;
    std::string text;
    int color;
    bool speaksOfKeys = false;
};

// The texts every frame shows, where it shows them.
std::vector<TextAt> FrameTexts() {
    std::vector<TextAt> t;
    if (HasParameter) t.push_back({100, 100, 0, 0, runtime::Utf8ToCp1252("Taste drücken ! "), Black, true});
    t.push_back({MaxX() - 100, 2 * CharHeight, 0, 0, DaysText + std::string(" Tage"), Red});
    t.push_back({0, MaxY() - 45, 0, 2, std::string(" ekliptikale Koordinaten"), LightRed});
    t.push_back({SX(0), 2 * CharHeight, 1, 0, PlanetLabel, Black});
    int row = CharHeight;
    t.push_back({CharWidth, row, 0, 0, runtime::Utf8ToCp1252("Taste drücken:"), DarkGray, true});
    t.push_back({CharWidth, row += CharHeight, 0, 0, std::string("\"+\", \"-\": Bewegungsrichtung,"),
                 DarkGray, true});
    if (Continuous)
        t.push_back({CharWidth, row += CharHeight, 0, 0, std::string("\"<-\", \"->\": Geschwindigkeit,"),
                     DarkGray, true});
    t.push_back({CharWidth, row += CharHeight, 0, 0, std::string("Esc: Abbruch."), DarkGray, true});
    t.push_back({0, SY(-3) - 5, 0, 0, HelpLine, DarkGray, true});
    return t;
}

bool InAnyTextBox(const std::vector<TextAt>& texts, int x, int y) {
    for (const TextAt& t : texts)
        if (TextBox(t.x, t.y, t.alignX, t.alignY, t.text).Contains(x, y)) return true;
    return false;
}

// Each text's box in the frame must look exactly as the text drawn alone.
// Clears the screen.
void ExpectTexts(const Frame& frame, const std::vector<TextAt>& texts, const PixelSet& except = {}) {
    for (const TextAt& t : texts) {
        ClearScreen();
        SetTextAlign(t.alignX, t.alignY);
        DrawText(t.x, t.y, t.text, t.color);
        SetTextAlign(0, 0);
        const Box box = TextBox(t.x, t.y, t.alignX, t.alignY, t.text);
        int differ = 0, ink = 0;
        for (int y = std::max(box.top, 0); y <= std::min(box.bottom, frame.height - 1); ++y)
            for (int x = std::max(box.left, 0); x <= std::min(box.right, frame.width - 1); ++x) {
                if (except.count({x, y})) continue;
                differ += frame.Pixel(x, y) != Canvas->Pixel(x, y);
                ink += frame.Pixel(x, y) == Rgb(t.color);
            }
        EXPECT_EQ(differ, 0) << runtime::Cp1252ToUtf8(t.text);
        EXPECT_GT(ink, 10) << runtime::Cp1252ToUtf8(t.text);
    }
}

class Step : public ::testing::Test {
protected:
    void SetUp() override { SingleStep = false; }
    void TearDown() override {
        runtime::SetArguments(0, nullptr);
        ResizeConsole(1024, 768);
        InitDefaults();
        SetTextAlign(0, 0);
        ResetConstructionPoints();
        KeyTexts = true;
    }
};

TEST_F(Step, StatusLineTexts) {
    const std::string help =
        std::string(" \"p\": Pause, \"e\": Einzelschritt, \"Esc\": neue Eingabe, \"Ctrl C\": Abbruch");
    EXPECT_EQ(HelpLine, help);
    EXPECT_EQ(HelpLine.size(), 71);
    EXPECT_EQ(HelpLineLong, help + std::string("          "));
    EXPECT_EQ(HelpLineLong.size(), 81);
    EXPECT_EQ(PauseText, std::string(" weiter mit Tastendruck !") + std::string(46, ' '));
    EXPECT_EQ(PauseText.size(), 71);
    EXPECT_EQ(SingleStepText, std::string(" Einzelschritt: weiter mit Tastendruck (\"e\": kontinuierlich)!") +
                                  std::string("          "));
    EXPECT_EQ(SingleStepText.size(), 71);
}

TEST_F(Step, FirstFrameOfARunAtTimeZero) {
    struct Case {
        bool outer;
        double longitude;
        int stripX;
        double sightEndY;
    };
    // Sun, Earth and planet on the y axis: an outer planet at opposition
    // sends the sight line upwards unhindered, an inner one at inferior
    // conjunction downwards, where it is cut at the scene's bottom edge.
    const Case cases[] = {
        {true, M_PI / 2, 767, 1 + 25 * (1.523 - 1)},
        {false, 3 * M_PI / 2, 256, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outer ? "outer" : "inner");
        StartRun({false, c.outer});
        DrawStep();
        EXPECT_NEAR(Longitude, c.longitude, 1e-15);
        EXPECT_NEAR(Latitude, 0.0, 1e-15);
        EXPECT_EQ(StripX, c.stripX);
        EXPECT_EQ(StripY, 742);
        EXPECT_NEAR(SightEndX, 0.0, 1e-14);
        EXPECT_NEAR(SightEndY, c.sightEndY, 1e-13);
        EXPECT_NEAR(EarthX, 0.0, 1e-15);
        EXPECT_NEAR(EarthY, 1.0, 1e-15);
        EXPECT_NEAR(PlanetY, c.outer ? 1.523 : 0.723, 1e-15);
        EXPECT_EQ(DaysText, std::string("   0"));
        EXPECT_EQ(StepCount, 1);
        EXPECT_FALSE(FirstStep);
        EXPECT_EQ(Time, TimeStep);
    }
}

TEST_F(Step, DayCountFollowsTheDirectionOfTime) {
    StartRun({});
    DrawStep();
    EXPECT_EQ(DaysText, std::string("   0"));
    DrawStep();
    EXPECT_EQ(DaysText, std::string("   3"));

    StartRun({});
    Direction = -1;
    DrawStep();
    EXPECT_EQ(DaysText, std::string("   0")) << "the frame is drawn before time moves";
    DrawStep();
    EXPECT_EQ(DaysText, std::string("  -3"));
    ExpectTexts(CopyFrame(), {{MaxX() - 100, 2 * CharHeight, 0, 0, std::string("  -3 Tage"), Red}});

    StartRun({});
    Time = 1000;
    DrawStep();
    EXPECT_EQ(DaysText, std::string("365250")) << "wider than its field, not cut";
}

// Every step against an independent computation of the orbits, in every
// configuration, forwards and backwards.
TEST_F(Step, PositionsLongitudeAndStripPointFollowTheModel) {
    struct Case {
        RunOptions run;
        double direction;
    };
    const Case cases[] = {
        {{false, true, false, false}, 1},
        {{false, true, true, true}, 1},
        {{true, true, false, false}, 1},
        {{true, true, true, true}, 1},
        {{false, false, false, false}, 1},
        {{false, false, true, true}, 1},
        {{true, false, false, false}, 1},
        {{true, false, true, true}, 1},
        {{true, true, true, false}, 1},
        {{false, false, false, true}, 1},
        {{true, true, true, true}, -1},
        {{true, false, true, true}, -1},
        {{true, true, true, true, true, true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.run) + (c.direction < 0 ? " backwards" : ""));
        StartRun(c.run);
        Direction = c.direction;
        const double a = c.run.outer ? 1.523 : 0.723;
        const double offset = c.run.eccentricity ? (c.run.outer ? 0.0934 : 0.0068) * a : 0.0;
        const double latScale = c.run.outer ? M_PI / 12 : M_PI / 9;
        const bool failedBefore = HasFailure();
        // More than one synodic period of either planet.
        for (int k = 0; k < 300; ++k) {
            const double t = Time;
            DrawStep();
            const Sky m = Model(c.run, t);
            SCOPED_TRACE(testing::Message() << "step " << k);
            EXPECT_EQ(Time, t + c.direction * TimeStep);
            EXPECT_EQ(StepCount, k + 1);
            EXPECT_EQ(DaysText, RightJustified(std::to_string(3 * k * int(c.direction)), 4));
            double ex = m.earthX, ey = m.earthY, px = m.planetX, py = m.planetY;
            if (c.run.geocentric) {
                const double cx = c.run.outer ? m.planetX : -m.earthX;
                const double cy = c.run.outer ? m.planetY : -m.earthY;
                EXPECT_NEAR(EpicycleX, cx, 1e-12);
                EXPECT_NEAR(EpicycleY, cy, 1e-12);
                EXPECT_NEAR(EccentricCentreX, cx - offset, 1e-12);
                EXPECT_NEAR(EccentricCentreY, cy, 1e-12);
                px -= ex;
                py -= ey;
                ex = ey = 0;
                EXPECT_EQ(EarthX, 0.0);
                EXPECT_EQ(EarthY, 0.0);
            } else {
                EXPECT_NEAR(EarthX, ex, 1e-12);
                EXPECT_NEAR(EarthY, ey, 1e-12);
            }
            EXPECT_NEAR(PlanetX, px, 1e-12);
            EXPECT_NEAR(PlanetY, py, 1e-12);
            double sx = ex + 25 * (px - ex), sy = ey + 25 * (py - ey);
            if (sy < -3) {
                sx = ex + (-3 - ey) / (py - ey) * (px - ex);
                sy = -3;
            }
            EXPECT_NEAR(SightEndX, sx, 1e-9);
            EXPECT_NEAR(SightEndY, sy, 1e-9);
            EXPECT_NEAR(std::remainder(Longitude - m.lon, 2 * M_PI), 0.0, 1e-12);
            EXPECT_GE(Longitude, 0.0);
            EXPECT_LT(Longitude, 2 * M_PI);
            EXPECT_NEAR(Latitude, m.lat, 1e-12);
            if (!c.run.inclination) {
                EXPECT_EQ(Latitude, 0.0);
            }
            const double u = MaxX() * m.lon / (2 * M_PI);
            if (ClearOfHalf(u) && m.lon > 1e-9 && m.lon < 2 * M_PI - 1e-9) {
                EXPECT_EQ(StripX, MaxX() - int(std::nearbyint(u)));
            }
            const double v = 50 * m.lat / latScale;
            if (!c.run.inclination) {
                EXPECT_EQ(StripY, MaxY() - 25);
            } else if (ClearOfHalf(v)) {
                EXPECT_EQ(StripY, MaxY() - 25 - int(std::nearbyint(v)));
            }
            // Both scene traces get their point in every configuration.
            EXPECT_EQ(PlanetTrace[k].x, SX(PlanetX));
            EXPECT_EQ(PlanetTrace[k].y, SY(PlanetY));
            EXPECT_EQ(EpicycleTrace[k].x, SX(EpicycleX));
            EXPECT_EQ(EpicycleTrace[k].y, SY(EpicycleY));
            if (c.run.inclination) {
                EXPECT_EQ(StripTrace[k + 1].x, StripX);
                EXPECT_EQ(StripTrace[k + 1].y, StripY);
            }
            if (!failedBefore && HasFailure()) break;  // one step's report is enough
        }
    }
}

TEST_F(Step, BodiesLinesAndStripPointOfAFrame) {
    StartRun({false, true, false, false, true});
    DrawStep();
    const int sunX = SX(0), sunY = SY(0);
    ASSERT_EQ(sunX, 486);
    ASSERT_EQ(sunY, 358);
    const PixelSet sight = SightLinePixels();

    // The Sun: a yellow disc of radius 7, nothing yellow beyond it.
    EXPECT_EQ(OffColourInDisc(sunX, sunY, 7, Yellow), 0);
    EXPECT_EQ(Count(Yellow, 0, 0, MaxX(), MaxY()) - Count(Yellow, sunX - 8, sunY - 8, sunX + 8, sunY + 8), 0);
    EXPECT_EQ(Count(Yellow, sunX - 8, sunY - 8, sunX + 8, sunY + 8),
              Count(Yellow, sunX - 7, sunY - 7, sunX + 7, sunY + 7));

    // Earth and planet where the model puts them, crossed by the sight line.
    const int ex = SX(EarthX), ey = SY(EarthY), px = SX(PlanetX), py = SY(PlanetY);
    EXPECT_EQ(ex, 486);
    EXPECT_EQ(ey, 239);
    EXPECT_EQ(py, 177);
    EXPECT_EQ(OffColourInDisc(ex, ey, 5, LightBlue, sight), 0);
    EXPECT_EQ(OffColourInDisc(px, py, 3, LightRed, sight), 0);
    EXPECT_EQ(Count(LightBlue, 0, 0, MaxX(), MaxY() - 50), Count(LightBlue, ex - 5, ey - 5, ex + 5, ey + 5));

    // The sight line, black, from the Earth up to the top edge.
    EXPECT_EQ(SY(SightEndY), -1323);
    int line = 0, black = 0;
    for (const Pixel& p : sight) {
        if (!OnScreen(p.first, p.second)) continue;
        ++line;
        black += PixelColorIndex(p.first, p.second) == Black;
    }
    EXPECT_EQ(line, ey + 1);
    EXPECT_EQ(black, line);

    // The two orbits in dark grey.
    EXPECT_GE(RingHits(sunX, sunY, EarthOrbitPx, DarkGray), 350);
    EXPECT_GE(RingHits(sunX, sunY, PlanetOrbitPx, DarkGray), 350);

    // Exactly three black separator rows across the width, the last column
    // being each line's unpainted end point.
    for (int y = MaxY() - 49; y <= MaxY() - 47; ++y) {
        EXPECT_EQ(Count(Black, 0, y, MaxX() - 1, y), MaxX()) << y;
        EXPECT_EQ(PixelColorIndex(MaxX(), y), White) << y;
    }
    EXPECT_LT(Count(Black, 0, MaxY() - 50, MaxX(), MaxY() - 50), 10);
    EXPECT_EQ(Count(Black, 0, MaxY() - 46, MaxX(), MaxY() - 46), 0);

    // The strip point: a light-red disc of radius 3 on the centre line.
    EXPECT_EQ(OffColourInDisc(767, 742, 3, LightRed), 0);
    const Box caption = TextBox(0, MaxY() - 45, 0, 2, std::string(" ekliptikale Koordinaten"));
    EXPECT_EQ(Count(LightRed, 0, MaxY() - 46, MaxX(), MaxY()) -
                  Count(LightRed, caption.left, caption.top, caption.right, caption.bottom),
              Count(LightRed, 767 - 3, 742 - 3, 767 + 3, 742 + 3));
}

TEST_F(Step, DeferentAndEpicycleOfAGeocentricFrame) {
    int darkPixels = 0;
    for (bool outer : {true, false}) {
        SCOPED_TRACE(outer ? "outer" : "inner");
        StartRun({true, outer, true, false});
        Time = 0.3;
        DrawStep();
        const int ox = SX(0), oy = SY(0);
        const int cx = SX(EpicycleX), cy = SY(EpicycleY);
        const int qx = SX(EccentricCentreX), qy = SY(EccentricCentreY);
        const int px = SX(PlanetX), py = SY(PlanetY);
        ASSERT_EQ(ox, 486);
        ASSERT_EQ(oy, 358);
        const PixelSet sight = SightLinePixels();
        EXPECT_EQ(OffColourInDisc(ox, oy, 5, LightBlue, sight), 0) << "the Earth rests in the centre";
        EXPECT_EQ(OffColourInDisc(px, py, 3, LightRed, sight), 0);
        EXPECT_GE(RingHits(ox, oy, OuterOrbitPx, DarkGray), 345) << "deferent";
        EXPECT_GE(RingHits(cx, cy, InnerOrbitPx, DarkGray), 345) << "epicycle";
        EXPECT_GE(RingHits(qx, qy, CentreOffsetPx, DarkGray), 330) << "eccentric circle";
        // Earth to eccentric centre to epicycle centre to planet.
        PixelSet covered = sight;
        AddBox(covered, ox, oy, 5);
        AddBox(covered, px, py, 3);
        const Pixel chain[] = {{ox, oy}, {qx, qy}, {cx, cy}, {px, py}};
        for (int i = 0; i < 3; ++i) {
            int pixels = 0, grey = 0;
            for (const Pixel& p :
                 LinePixels(chain[i].first, chain[i].second, chain[i + 1].first, chain[i + 1].second)) {
                if (covered.count(p)) continue;
                ++pixels;
                grey += PixelColorIndex(p.first, p.second) == DarkGray;
            }
            EXPECT_EQ(grey, pixels) << "construction line " << i;
        }
        // The two centres: dark points, a sixteenth of light grey, with a
        // light-grey rim. Their inside is the 2 x 2 pixels left of and above
        // the centre; the dark-grey lines and circles drawn later may cross it.
        const surface::ColorValue dark = 14u + 14u * 256 + 14u * 65536;
        for (const Pixel& c : {Pixel{qx, qy}, Pixel{cx, cy}}) {
            int other = 0;
            for (int y = c.second - 1; y <= c.second; ++y)
                for (int x = c.first - 1; x <= c.first; ++x) {
                    darkPixels += Canvas->Pixel(x, y) == dark;
                    other += Canvas->Pixel(x, y) != dark && PixelColorIndex(x, y) != DarkGray;
                }
            EXPECT_EQ(other, 0) << c.first << ", " << c.second;
            EXPECT_GT(Count(LightGray, c.first - 2, c.second - 2, c.first + 2, c.second + 2), 3);
        }
    }
    EXPECT_GT(darkPixels, 0) << "the centres' dark fill shows";
}

TEST_F(Step, TextsOfAFrame) {
    struct Case {
        bool preset;
        bool continuous;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "preset " << c.preset << " continuous " << c.continuous);
        FakeArguments args(c.preset ? std::vector<std::string>{"prog", "x"}
                                    : std::vector<std::string>{"prog"});
        // The inner planet's sight line points down, away from the texts on top.
        RunOptions r{false, false};
        r.continuous = c.continuous;
        StartRun(r);
        // Whatever the set-up left is covered: every text must come from the step.
        FillScreen(LightGreen);
        DrawStep();
        std::vector<TextAt> texts = FrameTexts();
        ASSERT_EQ(texts[c.preset ? 1 : 0].text, std::string("   0 Tage"));
        // The preset's vertical line from the Sun crosses the planet label.
        PixelSet vertical;
        if (c.preset) AddLine(vertical, SX(0), SY(0), SX(0), 0);
        ExpectTexts(CopyFrame(), texts, vertical);
        if (!c.continuous) {
            // The last key-help row moves up into the third row; the fourth stays empty.
            EXPECT_EQ(Count(DarkGray, 0, 3 * CharHeight, 300, 4 * CharHeight - 1), 0);
        }
    }
}

// A film for a slide goes without the texts that speak of keys: the day
// count, the strip caption and the planet label stand as ever, and where the
// prompt, the key help and the help line stood the scene shows through.
TEST_F(Step, WithoutKeyTextsTheDayCountAndTheTitlesStandAlone) {
    FakeArguments args({"prog", "x"});
    KeyTexts = false;
    RunOptions r{false, false};
    StartRun(r);
    const std::vector<TextAt> before = FrameTexts();
    ASSERT_TRUE(before.front().speaksOfKeys);
    const Box prompt = TextBox(100, 100, 0, 0, before.front().text);
    EXPECT_EQ(Count(Black, prompt.left, prompt.top, prompt.right, prompt.bottom), 0) << "the set-up's prompt";
    // Whatever the set-up left is covered: every text must come from the step.
    FillScreen(LightGreen);
    DrawStep();
    const Frame frame = CopyFrame();
    std::vector<TextAt> kept, left;
    for (const TextAt& t : FrameTexts()) (t.speaksOfKeys ? left : kept).push_back(t);
    ASSERT_EQ(kept.size(), 3u);
    ASSERT_EQ(left.size(), 6u);
    // The scene's lines that cross the texts' places: the preset's vertical
    // line (through the planet label) and the sight line down from the Earth
    // (through the help line).
    PixelSet lines;
    AddLine(lines, SX(0), SY(0), SX(0), 0);
    AddLine(lines, SX(EarthX), SY(EarthY), SX(SightEndX), SY(SightEndY));
    for (const TextAt& t : left) {
        const Box box = TextBox(t.x, t.y, t.alignX, t.alignY, t.text);
        int painted = 0, crossed = 0;
        for (int y = std::max(box.top, 0); y <= box.bottom; ++y)
            for (int x = std::max(box.left, 0); x <= box.right; ++x) {
                if (frame.Pixel(x, y) == Rgb(LightGreen)) continue;
                (lines.count({x, y}) ? crossed : painted) += 1;
            }
        EXPECT_EQ(painted, 0) << runtime::Cp1252ToUtf8(t.text);
        if (&t == &left.back()) {
            EXPECT_GT(crossed, 0) << "the sight line runs through the help line's place";
        }
    }
    ExpectTexts(frame, kept, lines);
}

// After the second step nothing of the first frame is left: the screen
// equals a first frame drawn at the second step's time, apart from pixels
// where the white erase pass cut into something that stays.
TEST_F(Step, TheErasePassLeavesNothingOfThePreviousFrame) {
    struct Case {
        RunOptions run;
        bool preset;
    };
    const Case cases[] = {
        {{false, true, false, false}, false},
        {{false, true, true, false}, true},
        {{false, false, true, false}, false},
        {{false, false, false, false}, true},
        {{true, true, false, false}, false},
        {{true, true, true, false}, true},
        {{true, false, true, false}, false},
        {{true, false, false, false}, true},
        {{false, true, true, false, false, true}, false},
        {{true, false, true, false, false, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.run) + (c.preset ? " preset" : ""));
        FakeArguments args(c.preset ? std::vector<std::string>{"prog", "x"}
                                    : std::vector<std::string>{"prog"});
        const double t0 = 0.1, t1 = 0.45;
        StartRun(c.run);
        ResetConstructionPoints();
        Time = t0;
        DrawStep();
        const Frame first = CopyFrame();
        Time = t1;
        DrawStep();
        const Frame second = CopyFrame();

        StartRun(c.run);
        ResetConstructionPoints();
        Time = t1;
        DrawStep();
        const Frame fresh = CopyFrame();

        int leftovers = 0, erased = 0;
        for (int y = 0; y < second.height; ++y)
            for (int x = 0; x < second.width; ++x) {
                const surface::ColorValue s = second.Pixel(x, y);
                if (s != fresh.Pixel(x, y) && s != Rgb(White)) ++leftovers;
                if (first.Pixel(x, y) != Rgb(White) && fresh.Pixel(x, y) == Rgb(White) && s == Rgb(White))
                    ++erased;
            }
        EXPECT_EQ(leftovers, 0);
        EXPECT_GT(erased, 20) << "the moving parts did move";
    }
}

TEST_F(Step, TheFirstStepOfARunErasesNothing) {
    for (bool geocentric : {false, true}) {
        SCOPED_TRACE(geocentric ? "geocentric" : "heliocentric");
        StartRun({geocentric, true, true, true, true});
        // Positions the run before left behind, all on screen.
        EarthX = 1.2, EarthY = -1.5, PlanetX = -1.8, PlanetY = -1.1;
        SightEndX = 2.5, SightEndY = -2.5;
        EpicycleX = -2, EpicycleY = 2, EccentricCentreX = -2.1, EccentricCentreY = 2;
        StripX = 100, StripY = MaxY() - 25;
        FillScreen(LightGreen);
        DrawStep();
        const std::vector<TextAt> texts = FrameTexts();
        int white = 0;
        for (int y = 0; y <= MaxY(); ++y)
            for (int x = 0; x <= MaxX(); ++x)
                if (PixelColorIndex(x, y) == White && !InAnyTextBox(texts, x, y)) ++white;
        EXPECT_EQ(white, 0);
        // Its circles are dark grey like those of every later step.
        EXPECT_GE(RingHits(SX(0), SY(0), geocentric ? OuterOrbitPx : EarthOrbitPx, DarkGray), 340);
        if (geocentric) {
            EXPECT_GE(RingHits(SX(EpicycleX), SY(EpicycleY), InnerOrbitPx, DarkGray), 340);
        } else {
            EXPECT_GE(RingHits(SX(CentreOffset), SY(0), PlanetOrbitPx, DarkGray), 340);
        }
        EXPECT_FALSE(FirstStep);
    }
}

TEST_F(Step, FixedCirclesStayWhole) {
    for (bool geocentric : {false, true}) {
        SCOPED_TRACE(geocentric ? "geocentric" : "heliocentric");
        StartRun({geocentric, true, true, true});
        for (int k = 0; k < 60; ++k) DrawStep();
        if (geocentric) {
            EXPECT_GE(RingHits(SX(0), SY(0), OuterOrbitPx, DarkGray), 345);
        } else {
            EXPECT_GE(RingHits(SX(0), SY(0), EarthOrbitPx, DarkGray), 345);
            EXPECT_GE(RingHits(SX(CentreOffset), SY(0), PlanetOrbitPx, DarkGray), 345);
        }
    }
}

// With the construction points at the origin the erase pass's line from the
// epicycle centre to the planet starts in the Sun, which is drawn before it:
// a white radius towards the planet's previous place.
TEST_F(Step, WhiteRadiusInTheSunTowardsThePreviousPlanet) {
    StartRun({false, true});
    ResetConstructionPoints();
    DrawStep();
    ASSERT_EQ(SX(PlanetX), 486);
    DrawStep();
    const int sunX = SX(0), sunY = SY(0);
    for (int y = sunY - 6; y < sunY; ++y) EXPECT_EQ(PixelColorIndex(sunX, y), White) << y;
    EXPECT_EQ(PixelColorIndex(sunX - 3, sunY - 3), Yellow);
    EXPECT_EQ(PixelColorIndex(sunX + 3, sunY - 3), Yellow);
    EXPECT_EQ(PixelColorIndex(sunX, sunY + 4), Yellow);
}

// Heliocentric steps leave the construction points where the last
// geocentric step put them, and the epicycle trace repeats that point.
TEST_F(Step, ConstructionPointsCarryIntoAHeliocentricRun) {
    StartRun({true, true, true});
    Time = 0.7;
    for (int k = 0; k < 3; ++k) DrawStep();
    const double ex = EpicycleX, ey = EpicycleY, qx = EccentricCentreX, qy = EccentricCentreY;
    ASSERT_NE(ex, 0.0);
    StartRun({false, true, true});
    for (int k = 0; k < 5; ++k) DrawStep();
    EXPECT_EQ(EpicycleX, ex);
    EXPECT_EQ(EpicycleY, ey);
    EXPECT_EQ(EccentricCentreX, qx);
    EXPECT_EQ(EccentricCentreY, qy);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(EpicycleTrace[k].x, SX(ex)) << k;
        EXPECT_EQ(EpicycleTrace[k].y, SY(ey)) << k;
    }
}

TEST_F(Step, LinesOfThePresetMode) {
    FakeArguments args({"prog", "x"});
    for (bool geocentric : {false, true}) {
        SCOPED_TRACE(geocentric ? "geocentric" : "heliocentric");
        StartRun({geocentric, true});
        ASSERT_TRUE(HasParameter);
        ResetConstructionPoints();
        Time = 0.3;
        DrawStep();
        DrawStep();
        PixelSet covered = SightLinePixels();
        AddBox(covered, SX(EarthX), SY(EarthY), 5);
        AddBox(covered, SX(PlanetX), SY(PlanetY), 3);
        std::vector<std::pair<Pixel, Pixel>> lines = {{{SX(0), SY(0)}, {SX(0), 0}}};
        if (!geocentric) {
            lines.push_back({{SX(0), SY(0)}, {SX(EarthX), SY(EarthY)}});
            lines.push_back({{SX(0), SY(0)}, {SX(PlanetX), SY(PlanetY)}});
        }
        for (const auto& l : lines) {
            int pixels = 0, grey = 0;
            for (const Pixel& p :
                 LinePixels(l.first.first, l.first.second, l.second.first, l.second.second)) {
                if (covered.count(p)) continue;
                ++pixels;
                grey += PixelColorIndex(p.first, p.second) == DarkGray;
            }
            EXPECT_GT(pixels, 40);
            EXPECT_EQ(grey, pixels) << "to (" << l.second.first << ", " << l.second.second << ")";
        }
    }
}

TEST_F(Step, LiftedWorldWindowLetsTheSightLineRunThroughTheStrip) {
    FakeArguments args({"prog", "Berechnung"});
    StartRun({false, false});
    DrawStep();
    EXPECT_EQ(SightEndY, -3.0);
    ASSERT_EQ(SY(-3), 896);
    ASSERT_EQ(SX(SightEndX), 486);
    for (int y = MaxY() - 49; y <= MaxY(); ++y) EXPECT_EQ(PixelColorIndex(486, y), Black) << y;
    // The status line lies below the window's last row.
    EXPECT_EQ(Count(DarkGray, 0, 717 - 20, 600, 717), 0);
}

// The traces are drawn whole in every step: every segment so far in its colour,
// wherever nothing drawn later lies on it.
TEST_F(Step, TracesGrowStepByStep) {
    const RunOptions cases[] = {
        {false, true, true, true, true},
        {true, true, true, true, true},
        {true, false, true, false, true},
        {false, false, false, true, true},
    };
    for (const RunOptions& r : cases) {
        SCOPED_TRACE(Describe(r));
        StartRun(r);
        ResetConstructionPoints();
        int lastRed = 0;
        for (int k = 1; k <= 150; ++k) {
            DrawStep();
            ASSERT_EQ(StepCount, k);
            const PixelSet sight = SightLinePixels();
            PixelSet blue;
            for (int j = 0; j + 1 < k; ++j)
                AddLine(blue, EpicycleTrace[j].x, EpicycleTrace[j].y, EpicycleTrace[j + 1].x,
                        EpicycleTrace[j + 1].y);
            int wrongRed = 0, wrongBlue = 0, red = 0;
            for (int j = 0; j + 1 < k; ++j)
                for (const Pixel& p : LinePixels(PlanetTrace[j].x, PlanetTrace[j].y, PlanetTrace[j + 1].x,
                                                 PlanetTrace[j + 1].y)) {
                    if (sight.count(p) || blue.count(p)) continue;
                    ++red;
                    wrongRed += PixelColorIndex(p.first, p.second) != LightRed;
                }
            for (const Pixel& p : blue)
                if (!sight.count(p)) wrongBlue += PixelColorIndex(p.first, p.second) != LightBlue;
            EXPECT_EQ(wrongRed, 0) << "step " << k;
            EXPECT_EQ(wrongBlue, 0) << "step " << k;
            if (k % 10 == 0) {
                const int now = Count(LightRed, 0, 0, MaxX(), MaxY() - 50);
                EXPECT_GT(now, lastRed) << "step " << k;
                lastRed = now;
            }
            if (k > 1 && red == 0) ADD_FAILURE() << "no red trace at step " << k;

            const Box caption = TextBox(0, MaxY() - 45, 0, 2, std::string(" ekliptikale Koordinaten"));
            const int band = Count(LightRed, 0, MaxY() - 46, MaxX(), MaxY()) -
                             Count(LightRed, caption.left, caption.top, caption.right, caption.bottom);
            if (r.inclination) {
                int wrongStrip = 0;
                for (int j = 1; j < k; ++j) {
                    if (std::abs(StripTrace[j + 1].x - StripTrace[j].x) >= 200) continue;
                    for (const Pixel& p : LinePixels(StripTrace[j].x, StripTrace[j].y, StripTrace[j + 1].x,
                                                     StripTrace[j + 1].y))
                        wrongStrip += PixelColorIndex(p.first, p.second) != LightRed;
                }
                EXPECT_EQ(wrongStrip, 0) << "step " << k;
            } else {
                // A single point moving along the centre line.
                EXPECT_EQ(band, Count(LightRed, StripX - 3, StripY - 3, StripX + 3, StripY + 3))
                    << "step " << k;
            }
        }
        if (!r.geocentric) {
            // The epicycle centre stays put, so its trace is a single point.
            for (int j = 1; j < 150; ++j) {
                EXPECT_EQ(EpicycleTrace[j].x, EpicycleTrace[0].x);
                EXPECT_EQ(EpicycleTrace[j].y, EpicycleTrace[0].y);
            }
            EXPECT_EQ(Count(LightBlue, 0, 0, MaxX(), MaxY() - 50),
                      Count(LightBlue, SX(EarthX) - 5, SY(EarthY) - 5, SX(EarthX) + 5, SY(EarthY) + 5));
        }
    }
}

// A step begun at the last entry fills the tables to the end; after the
// tick's reset the next step starts them again and draws no segment, and the
// old traces stay on the screen.
TEST_F(Step, TracesStartAgainAfterTheReset) {
    StartRun({false, true, false, true, true});
    ResetConstructionPoints();
    const int stripRow = MaxY() - 8;
    for (int k = 0; k < TraceLength - 1; ++k) {
        PlanetTrace[k] = {250 - k * 100 / (TraceLength - 1), 80};
        EpicycleTrace[k] = {250 - k * 100 / (TraceLength - 1), 90};
        StripTrace[k + 1] = {700 - (k + 1) * 100 / TraceLength, stripRow};
    }
    StepCount = TraceLength - 1;
    DrawStep();
    ASSERT_EQ(StepCount, TraceLength);
    EXPECT_EQ(PlanetTrace[9999].x, SX(PlanetX));
    EXPECT_EQ(PlanetTrace[9999].y, SY(PlanetY));
    EXPECT_EQ(EpicycleTrace[9999].x, SX(EpicycleX));
    EXPECT_EQ(EpicycleTrace[9999].y, SY(EpicycleY));
    EXPECT_EQ(StripTrace[10000].x, StripX);
    EXPECT_EQ(StripTrace[10000].y, StripY);

    PixelSet oldRed, oldStrip;
    AddLine(oldRed, PlanetTrace[9998].x, PlanetTrace[9998].y, PlanetTrace[9999].x, PlanetTrace[9999].y);
    AddLine(oldStrip, StripTrace[9999].x, StripTrace[9999].y, StripTrace[10000].x, StripTrace[10000].y);
    auto expectOldTraces = [&] {
        const PixelSet sight = SightLinePixels();
        EXPECT_EQ(Count(LightRed, 150, 80, 250, 80), 100);
        EXPECT_EQ(Count(LightBlue, 150, 90, 250, 90), 100);
        EXPECT_EQ(Count(LightRed, 601, stripRow, 699, stripRow), 99);
        int wrong = 0;
        for (const Pixel& p : oldRed)
            // The blue row, drawn later, crosses it.
            if (!sight.count(p) && std::abs(p.first - PlanetTrace[9999].x) > 8 && p.second != 90)
                wrong += PixelColorIndex(p.first, p.second) != LightRed;
        for (const Pixel& p : oldStrip)
            if (std::abs(p.first - StripTrace[10000].x) > 8)
                wrong += PixelColorIndex(p.first, p.second) != LightRed;
        EXPECT_EQ(wrong, 0);
    };
    expectOldTraces();

    StepCount = 0;  // as the tick does at 10000
    DrawStep();
    EXPECT_EQ(StepCount, 1);
    EXPECT_EQ(PlanetTrace[0].x, SX(PlanetX));
    EXPECT_EQ(StripTrace[1].x, StripX);
    EXPECT_EQ(StripTrace[1].y, StripY);
    expectOldTraces();
    // No segment towards the stale entries that follow.
    int drawn = 0, checked = 0;
    for (const Pixel& p :
         LinePixels(PlanetTrace[0].x, PlanetTrace[0].y, PlanetTrace[1].x, PlanetTrace[1].y)) {
        if (oldRed.count(p) || std::abs(p.first - PlanetTrace[0].x) <= 4 || p.second == 80) continue;
        ++checked;
        drawn += PixelColorIndex(p.first, p.second) == LightRed;
    }
    for (const Pixel& p : LinePixels(StripTrace[1].x, StripTrace[1].y, StripTrace[2].x, StripTrace[2].y)) {
        if (oldStrip.count(p) || std::abs(p.first - StripTrace[1].x) <= 4 || p.second == stripRow) continue;
        ++checked;
        drawn += PixelColorIndex(p.first, p.second) == LightRed;
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(drawn, 0);
}

// Where the longitude passes 0 the strip point jumps from one edge to the
// other; the strip trace has no segment across the strip there.
TEST_F(Step, NoStripSegmentAcrossTheJumpAtLongitudeZero) {
    const RunOptions run{true, true, true, true, true};
    for (double direction : {1.0, -1.0}) {
        SCOPED_TRACE(direction > 0 ? "forwards" : "backwards");
        // The first step at which the model's longitude passes 0.
        int m = 1;
        for (; m < 3000; ++m) {
            const double a = Model(run, (m - 1) * direction * (3 / 365.25)).lon;
            const double b = Model(run, m * direction * (3 / 365.25)).lon;
            if (std::fabs(a - b) > M_PI) break;
        }
        ASSERT_LT(m, 3000);
        StartRun(run);
        Time = (m - 5) * direction * TimeStep;
        auto band = [](int left, int right) { return Count(LightRed, left, MaxY() - 46, right, MaxY()); };
        const Box caption = TextBox(0, MaxY() - 45, 0, 2, std::string(" ekliptikale Koordinaten"));
        ASSERT_LT(caption.right, 200);
        // Across the jump, then back across it with time running the other way.
        for (double d : {direction, -direction}) {
            Direction = d;
            bool jumped = false;
            for (int k = 0; k < 10; ++k) {
                DrawStep();
                if (StepCount >= 2 && std::abs(StripTrace[StepCount].x - StripTrace[StepCount - 1].x) >= 200)
                    jumped = true;
            }
            EXPECT_TRUE(jumped);
            EXPECT_EQ(band(200, MaxX() - 80), 0);
            EXPECT_GT(band(MaxX() - 80, MaxX()), 10);
            EXPECT_GT(Count(LightRed, 0, caption.bottom + 1, 80, MaxY()), 5);
        }
    }
}

TEST_F(Step, EclipticOnlyShowsTheStripAndTheTexts) {
    for (bool geocentric : {false, true}) {
        for (bool inclination : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (geocentric ? "geocentric" : "heliocentric") << " incl " << inclination);
            StartRun({geocentric, true, true, inclination, true, true});
            for (int k = 0; k < 3; ++k) DrawStep();
            const int oldX = StripX, oldY = StripY;
            Time += 0.3;
            DrawStep();
            ASSERT_GT(std::abs(StripX - oldX), 8);
            EXPECT_EQ(PlanetTrace[3].x, SX(PlanetX)) << "scene trace points are stored all the same";
            EXPECT_EQ(PlanetTrace[3].y, SY(PlanetY));
            EXPECT_EQ(EpicycleTrace[3].x, SX(EpicycleX));
            EXPECT_EQ(EpicycleTrace[3].y, SY(EpicycleY));
            const std::vector<TextAt> texts = FrameTexts();
            int other = 0;
            for (int y = 0; y <= MaxY() - 50; ++y)
                for (int x = 0; x <= MaxX(); ++x) {
                    const int c = PixelColorIndex(x, y);
                    if (c != White && !(c == Yellow && !geocentric) && !InAnyTextBox(texts, x, y)) ++other;
                }
            EXPECT_EQ(other, 0);
            EXPECT_EQ(Count(LightBlue, 0, 0, MaxX(), MaxY()), 0);
            if (!geocentric) {
                EXPECT_EQ(OffColourInDisc(SX(0), SY(0), 7, Yellow), 0);
            } else {
                EXPECT_EQ(Count(Yellow, 0, 0, MaxX(), MaxY()), 0);
            }
            EXPECT_EQ(OffColourInDisc(StripX, StripY, 3, LightRed), 0);
            if (inclination) {
                int wrong = 0;
                for (int j = 1; j < StepCount; ++j) {
                    if (std::abs(StripTrace[j + 1].x - StripTrace[j].x) >= 200) continue;
                    for (const Pixel& p : LinePixels(StripTrace[j].x, StripTrace[j].y, StripTrace[j + 1].x,
                                                     StripTrace[j + 1].y))
                        wrong += PixelColorIndex(p.first, p.second) != LightRed;
                }
                EXPECT_EQ(wrong, 0);
            } else {
                EXPECT_EQ(Count(LightRed, oldX - 3, oldY - 3, oldX + 3, oldY + 3), 0)
                    << "the old point is erased";
            }
            ExpectTexts(CopyFrame(), texts);
        }
    }
}

// Whatever count is handed in, the step stays inside its tables and starts
// a new trace.
TEST_F(Step, CountsTheTablesCannotHoldStartANewTrace) {
    for (int count : {-5, -1, INT_MIN, TraceLength, TraceLength + 1, 123456, INT_MAX}) {
        SCOPED_TRACE(count);
        StartRun({true, true, true, true, true});
        DrawStep();
        StepCount = count;
        DrawStep();
        EXPECT_EQ(StepCount, 1);
        EXPECT_EQ(PlanetTrace[0].x, SX(PlanetX));
        EXPECT_EQ(PlanetTrace[0].y, SY(PlanetY));
        EXPECT_EQ(StripTrace[1].x, StripX);
        EXPECT_EQ(StripTrace[1].y, StripY);
    }
}

// Long runs in every configuration, with the tick's reset of the traces.
// The scene traces stay off to keep this to about a minute: each step costs
// a few hundred microseconds even without them, and a full trace would add
// milliseconds. The strip trace of the tilted runs is drawn.
// One configuration per test, so that the long runs go side by side.
class StepSoak : public Step, public ::testing::WithParamInterface<RunOptions> {};

TEST_P(StepSoak, TwentyThousandSteps) {
    const int steps = 20000;
    const RunOptions r = GetParam();
    StartRun(r);
    for (int k = 0; k < steps; ++k) {
        if (StepCount == TraceLength) StepCount = 0;
        DrawStep();
    }
    EXPECT_EQ(StepCount, TraceLength);
    EXPECT_NEAR(Time, steps * TimeStep, 1e-9);
    EXPECT_TRUE(Longitude >= 0 && Longitude < 2 * M_PI);
    EXPECT_TRUE(std::isfinite(Latitude));
    EXPECT_GE(StripX, 0);
    EXPECT_LE(StripX, MaxX());
    EXPECT_GT(StripY, MaxY() - 47);
    EXPECT_LE(StripY, MaxY());
    const Sky m = Model(r, Time - TimeStep);
    EXPECT_NEAR(std::remainder(Longitude - m.lon, 2 * M_PI), 0.0, 1e-9);
}

// Every configuration: view, planet, and both shapes of the orbit at once.
std::vector<RunOptions> SoakConfigurations() {
    std::vector<RunOptions> all;
    for (bool geocentric : {false, true})
        for (bool outer : {false, true})
            for (bool tilted : {false, true}) all.push_back({geocentric, outer, tilted, tilted, false});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryConfiguration, StepSoak, ::testing::ValuesIn(SoakConfigurations()),
                         [](const ::testing::TestParamInfo<RunOptions>& info) {
                             std::string name;
                             for (char c : Describe(info.param))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
