// The orbit model (Earth and one planet on circles around the Sun, in
// astronomical units and years) and the set-up of one demonstration run.
#pragma once

extern double SemiMajorAxis;
extern double Eccentricity;
extern double CentreOffset;
extern double Inclination;
extern double SinInclination, CosInclination;
extern double LatitudeScale;
extern double AngularSpeed;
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
