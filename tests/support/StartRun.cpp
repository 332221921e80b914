/*
 * Puts a run's options into the demonstration's global variables and builds the scene from them,
 * and names those options for test output.
 */
#include "support/StartRun.h"

#include "console/Draw.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "runtime/Cp1252.h"

void StartRun(const RunOptions& r) {
    // The defaults come first, so that they cannot replace the options set below.
    InitDefaults();
    Geocentric = r.geocentric;
    OuterPlanet = r.outer;
    WithEccentricity = r.eccentricity;
    WithInclination = r.inclination;
    DrawOrbit = r.orbit;
    EclipticOnly = r.eclipticOnly;
    Continuous = r.continuous;
    PlanetLabel = runtime::Utf8ToCp1252(r.outer ? "Äußerer Planet, z.B. Mars" : "Innerer Planet, zB. Venus");
    SetTextAlign(0, 0);
    InitScene();
    StepDelay = 0;
    SetupDone = true;
    Paused = false;
}

std::string Describe(const RunOptions& r) {
    std::string s = r.geocentric ? "geocentric" : "heliocentric";
    s += r.outer ? " outer" : " inner";
    if (r.eccentricity) s += " +ecc";
    if (r.inclination) s += " +incl";
    if (r.orbit) s += " +orbit";
    if (r.eclipticOnly) s += " +eclipticOnly";
    // Continuous is on by default, so only its absence is named; LessonRun reads "geocentric outer
    // +ecc +incl +orbit".
    if (!r.continuous) s += " -continuous";
    return s;
}

void PrintTo(const RunOptions& r, std::ostream* os) {
    *os << Describe(r);
}
