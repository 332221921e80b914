/*
 * Draws one frame of the moving model and then advances Time. The globals carry a frame's
 * positions over to the next step, where they are first used to paint the old lines and discs
 * white and only then overwritten with the new positions. The geocentric view shifts the positions
 * so that the Earth is the origin, and the bodies, traces and sight line are drawn from the
 * shifted values. StepCount links the parts: it is the index of the new trace points and, once
 * raised, the number of points to draw.
 */
#include "demo/Step.h"

#include "console/Arcs.h"
#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "console/TextLines.h"
#include "console/Viewport.h"
#include "demo/Options.h"
#include "demo/Orbit.h"
#include "demo/Scene.h"
#include "demo/StatusLine.h"
#include "demo/StepTraces.h"
#include "runtime/Cp1252.h"

#include <cmath>

double EarthAngle = 0, PlanetAngle = 0;
// After a geocentric step these are 0 and the planet's position is relative to the Earth; after a
// heliocentric step both are as OrbitAt gave them.
double EarthX = 0, EarthY = 0;
double PlanetX = 0, PlanetY = 0;
// Set by the geocentric view alone; a heliocentric step leaves them and the eccentric centre
// unchanged.
double EpicycleX = 0, EpicycleY = 0;
double EccentricCentreX = 0, EccentricCentreY = 0;
double SightEndX = 0, SightEndY = 0;
double Longitude = 0, Latitude = 0;
int StripX = 0, StripY = 0;
std::string DaysText;
PixelPoint PlanetTrace[TraceLength];
PixelPoint EpicycleTrace[TraceLength];
// One entry more than the others because it is filled after StepCount was raised: the step that
// starts at 9999 writes entry 10000.
PixelPoint StripTrace[TraceLength + 1];

namespace {

int X(double x) {
    return ToScreenX(x);
}

int Y(double y) {
    return ToScreenY(y);
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int Round(double v) {
    return int(std::nearbyint(v));
}

void DrawTexts() {
    DrawKeyPrompt();
    DaysText = FormatReal(Time * DaysPerYear, 4);
    DrawText(MaxX() - 100, 2 * CharHeight, DaysText + " Tage", Red);
    // Three adjacent rows make one bar three pixels thick, the upper border of the strip.
    for (int k = 1; k <= 3; ++k) DrawLine(0, MaxY() - 50 + k, MaxX(), MaxY() - 50 + k, Black);
    SetTextAlign(0, 2);
    DrawText(0, MaxY() - 45, " ekliptikale Koordinaten", LightRed);
    if (!Geocentric) {
        SetFill(255, Yellow, Yellow);
        DrawEllipse(X(0), Y(0), 7, 7);
    }
}

// Draws the previous frame's moving parts again in the background colour,
// from the variables as the previous step left them.
void ErasePreviousFrame() {
    // On a run's first step the variables do not describe a frame of this run, so there is nothing
    // to erase.
    if (FirstStep) {
        FirstStep = false;
        SetPenColor(DarkGray);
        return;
    }
    SetPenColor(White);
    SetFill(255, White, White);
    if (!EclipticOnly) {
        if (HasParameter && !Geocentric) DrawLine(X(0), Y(0), X(EarthX), Y(EarthY), White);
        DrawLine(X(EarthX), Y(EarthY), X(SightEndX), Y(SightEndY), White);
        DrawArc(X(EpicycleX), Y(EpicycleY), InnerOrbitPx, 0, 360);
        DrawArc(X(EccentricCentreX), Y(EccentricCentreY), CentreOffsetPx, 0, 360);
        DrawLine(X(0), Y(0), X(EccentricCentreX), Y(EccentricCentreY), White);
        DrawLine(X(EccentricCentreX), Y(EccentricCentreY), X(EpicycleX), Y(EpicycleY), White);
        DrawLine(X(EpicycleX), Y(EpicycleY), X(PlanetX), Y(PlanetY), White);
        SetPenColor(DarkGray);
        if (Geocentric) {
            DrawEllipse(X(EccentricCentreX), Y(EccentricCentreY), 2, 2);
            DrawEllipse(X(EpicycleX), Y(EpicycleY), 5, 5);
        } else {
            DrawEllipse(X(EarthX), Y(EarthY), 5, 5);
        }
        DrawEllipse(X(PlanetX), Y(PlanetY), 3, 3);
    }
    // Outside the condition above, since the strip's marker is drawn with EclipticOnly too.
    DrawEllipse(StripX, StripY, 3, 3);
}

void DrawLabels() {
    SetTextAlign(1, 0);
    DrawText(X(0), 2 * CharHeight, PlanetLabel, Black);
    SetTextAlign(0, 0);
    if (!KeyTexts) return;
    int row = CharHeight;
    auto help = [&row](const std::string& text) {
        DrawText(CharWidth, row, text, DarkGray);
        row += CharHeight;
    };
    static const std::string PressAKey = runtime::Utf8ToCp1252("Taste drücken:");
    help(PressAKey);
    help("\"+\", \"-\": Bewegungsrichtung,");
    if (Continuous) help("\"<-\", \"->\": Geschwindigkeit,");
    help("Esc: Abbruch.");
}

// The model as InitScene left it, at the current time.
void ComputePositions() {
    const OrbitState now = OrbitAt(Orbit, Time);
    EarthAngle = now.EarthAngle;
    PlanetAngle = now.PlanetAngle;
    EarthX = now.EarthX;
    EarthY = now.EarthY;
    PlanetX = now.PlanetX;
    PlanetY = now.PlanetY;
    Longitude = now.Longitude;
    Latitude = now.Latitude;
}

// Deferent and epicycle around the resting Earth, which becomes the origin.
void DrawGeocentricView() {
    // Seen from the Earth the planet stands at planet minus Earth, a sum of two vectors. The
    // larger orbit supplies the epicycle's centre, the smaller one the way from there to the
    // planet. With the Earth at (1, 0) and an outer planet at (0, 1.5) the centre is (0, 1.5) and
    // the planet ends at (-1, 1.5), one unit from it. This needs the positions before the shift
    // below.
    if (OuterPlanet) {
        EpicycleX = PlanetX;
        EpicycleY = PlanetY;
    } else {
        EpicycleX = -EarthX;
        EpicycleY = -EarthY;
    }
    EccentricCentreX = EpicycleX - CentreOffset;
    EccentricCentreY = EpicycleY;
    if (!EclipticOnly) {
        DrawArc(X(EpicycleX), Y(EpicycleY), InnerOrbitPx, 0, 360);
        SetFill(16, LightGray, LightGray);
        DrawEllipse(X(EccentricCentreX), Y(EccentricCentreY), 2, 2);
        DrawEllipse(X(EpicycleX), Y(EpicycleY), 2, 2);
    }
    // The planet is shifted before the Earth is set to 0; the other way round it would stay where
    // it was.
    PlanetX -= EarthX;
    PlanetY -= EarthY;
    EarthX = 0;
    EarthY = 0;
    if (!EclipticOnly) {
        DrawArc(X(0), Y(0), OuterOrbitPx, 0, 360);
        DrawArc(X(EccentricCentreX), Y(EccentricCentreY), CentreOffsetPx, 0, 360);
        DrawLine(X(0), Y(0), X(EccentricCentreX), Y(EccentricCentreY), DarkGray);
        DrawLine(X(EccentricCentreX), Y(EccentricCentreY), X(EpicycleX), Y(EpicycleY), DarkGray);
        DrawLine(X(EpicycleX), Y(EpicycleY), X(PlanetX), Y(PlanetY), DarkGray);
    }
}

void DrawHeliocentricView() {
    if (EclipticOnly) return;
    DrawArc(X(0), Y(0), EarthOrbitPx, 0, 360);
    DrawArc(X(CentreOffset), Y(0), PlanetOrbitPx, 0, 360);
}

void DrawBodiesAndTraces() {
    if (HasParameter) {
        DrawLine(X(0), Y(0), X(0), 0, DarkGray);
        if (!Geocentric) DrawLine(X(0), Y(0), X(EarthX), Y(EarthY), DarkGray);
    }
    SetFill(255, LightBlue, LightBlue);
    if (!EclipticOnly) DrawEllipse(X(EarthX), Y(EarthY), 5, 5);

    SetFill(255, LightRed, LightRed);
    const int n = StepCount;
    // Stored with EclipticOnly as well, though neither trace is drawn then.
    EpicycleTrace[n] = {X(EpicycleX), Y(EpicycleY)};
    PlanetTrace[n] = {X(PlanetX), Y(PlanetY)};
    if (!EclipticOnly) DrawEllipse(PlanetTrace[n].x, PlanetTrace[n].y, 3, 3);
    if (HasParameter && !Geocentric) DrawLine(X(0), Y(0), PlanetTrace[n].x, PlanetTrace[n].y, DarkGray);
    StepCount = n + 1;

    if (DrawOrbit && !EclipticOnly) DrawSceneTraces(StepCount);
}

// The line from the Earth through the planet, prolonged 25 times and cut at
// the scene's bottom edge.
void DrawSightLine() {
    SightEndX = EarthX + 25 * (PlanetX - EarthX);
    SightEndY = EarthY + 25 * (PlanetY - EarthY);
    if (!(SightEndY >= -3)) {
        // The share of the way to the planet at which the line meets y = -3. Earth (0, 0) and
        // planet (1, -0.5) give the end (25, -12.5), so f is 6 and the end becomes (6, -3). With
        // the Earth at or above -3 the end can fall below it only if the planet is lower than the
        // Earth, so the divisor is not 0.
        const double f = (-3 - EarthY) / (PlanetY - EarthY);
        SightEndY = -3;
        SightEndX = EarthX + f * (PlanetX - EarthX);
    }
    if (!EclipticOnly) DrawLine(X(EarthX), Y(EarthY), X(SightEndX), Y(SightEndY), Black);
}

// Longitude 0 at the right edge, growing to the left over the whole width.
void DrawStrip() {
    // With MaxX 800 a longitude of a quarter turn gives column 800 - 200 = 600.
    StripX = MaxX() - Round(MaxX() * Longitude / (2 * M_PI));
    if (WithInclination) {
        // Rows grow downward, so positive latitudes lie above the strip's middle row; half of
        // LatitudeScale is 25 rows.
        StripY = (MaxY() - 25) - Round(50 * Latitude / LatitudeScale);
        StripTrace[StepCount] = {StripX, StripY};
        DrawStripTrace(StepCount);
    } else {
        StripY = MaxY() - 25;
    }
    DrawEllipse(StripX, StripY, 3, 3);
}

}  // namespace

void DrawStep() {
    // The tables hold one trace; a count they cannot hold starts a new one.
    if (StepCount < 0 || StepCount >= TraceLength) StepCount = 0;
    // Must come before ErasePreviousFrame, which clears FirstStep.
    if (FirstStep) StartTraces();
    DrawTexts();
    ErasePreviousFrame();
    DrawLabels();
    ComputePositions();
    if (Geocentric)
        DrawGeocentricView();
    else
        DrawHeliocentricView();
    // Raises StepCount, which DrawStrip then uses as its one-based index.
    DrawBodiesAndTraces();
    DrawSightLine();
    DrawStrip();
    // Advanced last, so the days shown belong to the positions drawn; a Direction of -1 runs the
    // model backwards.
    Time = Time + Direction * TimeStep;
    if (KeyTexts) WriteStatus(HelpLine);
    Wait(StepDelay);
}

void ShutDownStep() {
    DaysText.clear();
}
