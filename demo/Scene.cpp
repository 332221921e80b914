#include "demo/Scene.h"

#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "console/Viewport.h"
#include "demo/Options.h"
#include "platform/Cp1252.h"
#include "platform/Program.h"

#include <cmath>

double SemiMajorAxis = 0;
double Eccentricity = 0;
double CentreOffset = 0;
double Inclination = 0;
double SinInclination = 0, CosInclination = 0;
double LatitudeScale = 0;
double AngularSpeed = 0;
int EarthOrbitPx = 0, PlanetOrbitPx = 0, OuterOrbitPx = 0, InnerOrbitPx = 0, CentreOffsetPx = 0;

double Time = 0;
double Direction = 0;
int StepDelay = 0;
bool FirstStep = false;
int StepCount = 0;

namespace {

constexpr double Degree = M_PI / 180;

int RadiusPx(double worldRadius) {
    return ToScreenX(worldRadius) - ToScreenX(0);
}

}  // namespace

void InitScene() {
    // A square scene at the top; the 50 rows below hold the ecliptic strip.
    const int s = MaxY() - 50;
    const int c = (MaxX() - MaxY()) / 2;
    SetScreenRect(c, c + s, 0, s);
    if (HasParameter && platform::ParamStr(1) == "Berechnung")
        SetWorldRect(-3, 3, -1.5, 4.5);
    else
        SetWorldRect(-3, 3, -3, 3);

    if (OuterPlanet) {
        SemiMajorAxis = 1.523;
        Eccentricity = 0.0934;
        Inclination = 1.85 * Degree;
        LatitudeScale = 15 * Degree;
        OuterOrbitPx = RadiusPx(SemiMajorAxis);
        InnerOrbitPx = RadiusPx(1);
    } else {
        SemiMajorAxis = 0.723;
        Eccentricity = 0.0068;
        Inclination = 3.395 * Degree;
        LatitudeScale = 20 * Degree;
        OuterOrbitPx = RadiusPx(1);
        InnerOrbitPx = RadiusPx(SemiMajorAxis);
    }
    EarthOrbitPx = RadiusPx(1);
    PlanetOrbitPx = RadiusPx(SemiMajorAxis);
    CentreOffset = WithEccentricity ? Eccentricity * SemiMajorAxis : 0;
    if (!WithInclination) Inclination = 0;
    SinInclination = std::sin(Inclination);
    CosInclination = std::cos(Inclination);
    CentreOffsetPx = RadiusPx(CentreOffset);
    // Kepler's third law relative to the Earth: the period is a^1.5 years.
    AngularSpeed = 2 * M_PI * std::sqrt(std::exp(-3 * std::log(SemiMajorAxis / 1)));

    Time = 0;
    FirstStep = true;
    StepCount = 0;
    Direction = 1.0;
    StepDelay = 200;
    ClearScreen();
    DrawKeyPrompt();
}

void DrawKeyPrompt() {
    if (HasParameter) DrawText(100, 100, platform::Utf8ToCp1252("Taste drücken ! "), Black);
}
