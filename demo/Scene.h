// The orbit model (Earth and one planet on circles around the Sun, in
// astronomical units and years) and the set-up of one demonstration run.
#pragma once

#include "demo/Orbit.h"

// The run's orbit, as InitScene made it: the one record the step computes
// positions from, so that every field reaches the animation as it reaches
// the export tool.
extern OrbitModel Orbit;
// Its fields under the names the program knows them by; read-only.
extern const double& SemiMajorAxis;
extern const double& Eccentricity;
extern const double& CentreOffset;
extern const double& Inclination;
extern const double &SinInclination, &CosInclination;
extern const double& LatitudeScale;
extern const double& AngularSpeed;
extern int EarthOrbitPx, PlanetOrbitPx, OuterOrbitPx, InnerOrbitPx, CentreOffsetPx;

extern double Time;
extern double Direction;
extern int StepDelay;
extern bool FirstStep;
extern int StepCount;

// Lays the scene onto the screen, loads the planet's constants, resets the
// run and clears the screen. Runs once per demonstration run.
void InitScene();
// With a command-line preset: the prompt at (100, 100), written again by every step.
void DrawKeyPrompt();
