/*
 * Sets up one demonstration run: InitScene fixes the pixel mapping, builds the orbit from the
 * chosen options, derives the pixel radii from both, then resets the run's clock and clears the
 * screen. The order matters, because each stage reads what the one before it stored.
 */
#include "demo/Scene.h"

#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "console/Viewport.h"
#include "demo/Options.h"
#include "demo/Orbit.h"
#include "runtime/Cp1252.h"
#include "runtime/Program.h"

OrbitModel Orbit;
// These references stay bound to Orbit's fields, so assigning a new model to Orbit updates them
// all.
const double& SemiMajorAxis = Orbit.SemiMajorAxis;
const double& Eccentricity = Orbit.Eccentricity;
const double& CentreOffset = Orbit.CentreOffset;
const double& Inclination = Orbit.Inclination;
const double& SinInclination = Orbit.SinInclination;
const double& CosInclination = Orbit.CosInclination;
const double& LatitudeScale = Orbit.LatitudeScale;
const double& AngularSpeed = Orbit.AngularSpeed;
int EarthOrbitPx = 0, PlanetOrbitPx = 0, OuterOrbitPx = 0, InnerOrbitPx = 0, CentreOffsetPx = 0;

double Time = 0;
double Direction = 0;
int StepDelay = 0;
bool FirstStep = false;
int StepCount = 0;

namespace {

int RadiusPx(double worldRadius) {
    // Subtracting the Sun's column removes the viewport offset and leaves a length.
    return ToScreenX(worldRadius) - ToScreenX(0);
}

}  // namespace

void InitScene() {
    // A square scene at the top; the 50 rows below hold the ecliptic strip.
    const int s = MaxY() - 50;
    // Centres the square: with MaxX() 1919 and MaxY() 1079, s is 1029 and c is 420, so a world
    // unit spans 171.5 pixels.
    const int c = (MaxX() - MaxY()) / 2;
    SetScreenRect(c, c + s, 0, s);
    if (HasParameter && runtime::ParamStr(1) == "Berechnung")
        SetWorldRect(-3, 3, -1.5, 4.5);
    else
        SetWorldRect(-3, 3, -3, 3);

    Orbit = MakeOrbit(OuterPlanet, WithEccentricity, WithInclination);
    // The larger of the two circles is the deferent, the smaller the epicycle.
    OuterOrbitPx = RadiusPx(OuterPlanet ? SemiMajorAxis : 1);
    InnerOrbitPx = RadiusPx(OuterPlanet ? 1 : SemiMajorAxis);
    EarthOrbitPx = RadiusPx(1);
    PlanetOrbitPx = RadiusPx(SemiMajorAxis);
    CentreOffsetPx = RadiusPx(CentreOffset);

    Time = 0;
    FirstStep = true;
    StepCount = 0;
    Direction = 1.0;
    StepDelay = 200;
    ClearScreen();
    // Comes after ClearScreen, which would otherwise wipe the prompt.
    DrawKeyPrompt();
}

void DrawKeyPrompt() {
    // Drawn in every step: converted once.
    static const std::string Prompt = runtime::Utf8ToCp1252("Taste drücken ! ");
    if (HasParameter && KeyTexts) DrawText(100, 100, Prompt, Black);
}
