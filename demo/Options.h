// The demonstration's options and the state of a run that several modules share.
#pragma once

#include "demo/Orbit.h"

#include <string>

extern bool Geocentric;
extern bool WithEccentricity;
extern bool WithInclination;
extern bool DrawOrbit;
extern bool OuterPlanet;
extern bool EclipticOnly;
extern bool Continuous;
extern bool SingleStep;
// Whether the frames show the texts that speak of keys: the parameter prompt,
// the key help and the help line. The program always does; a film for a
// slide, where nobody presses a key, leaves them out.
extern bool KeyTexts;

// Answer characters of the set-up questions, in the order they are asked.
enum SetupAnswer {
    AnswerGeocentric,
    AnswerEccentricity,
    AnswerInclination,
    AnswerDrawOrbit,
    AnswerOuterPlanet,
    AnswerEclipticOnly,
    AnswerContinuous,
    AnswerCount
};
extern char SetupAnswers[AnswerCount];

extern bool HasParameter;
// Windows-1252.
extern std::string PlanetLabel;
extern bool SetupDone;
extern bool Paused;
// Model time per step, in years: three days.
constexpr double DefaultTimeStep = 3 / DaysPerYear;
extern double TimeStep;
extern int SnapshotNumber;

// Where every set-up starts: palette, proposed answers, time step, numbering.
void InitDefaults();
void ShutDownOptions();
