/*
 * Holds the option flags and shared run state as plain globals; InitDefaults resets only the
 * palette, proposed answers, time step and snapshot number, leaving the option flags as they are.
 */
#include "demo/Options.h"

#include "console/Palette.h"
#include "runtime/Program.h"

bool Geocentric = false;
bool WithEccentricity = false;
bool WithInclination = false;
bool DrawOrbit = false;
bool OuterPlanet = false;
bool EclipticOnly = false;
bool Continuous = false;
bool SingleStep = false;
bool KeyTexts = true;

char SetupAnswers[AnswerCount];

bool HasParameter = false;
std::string PlanetLabel;
bool SetupDone = false;
bool Paused = false;
double TimeStep = 0;
int SnapshotNumber = 0;

void InitDefaults() {
    HasParameter = runtime::ParamCount() > 0;
    // Needs an existing Canvas, since each palette entry is painted and read back.
    LoadDefaultPalette();
    for (char& answer : SetupAnswers) answer = 'j';
    SetupAnswers[AnswerEclipticOnly] = 'n';
    TimeStep = DefaultTimeStep;
    SnapshotNumber = 0;
}

void ShutDownOptions() {
    PlanetLabel.clear();
}
