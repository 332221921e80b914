// One frame of the demonstration: compute the positions, erase the previous
// frame's moving parts, draw the new ones, and advance the model time.
#pragma once

#include "surface/Point.h"

#include <string>

// A trace point: pixel column and row, 32-bit integers.
using PixelPoint = surface::Point;

// Steps per trace; the tick starts the traces again when this many are stored.
constexpr int TraceLength = 10000;

extern double EarthAngle, PlanetAngle;
extern double EarthX, EarthY;
extern double PlanetX, PlanetY;
extern double EpicycleX, EpicycleY;
extern double EccentricCentreX, EccentricCentreY;
extern double SightEndX, SightEndY;
extern double Longitude, Latitude;
extern int StripX, StripY;
extern std::string DaysText;
// Entry n: step n of the current trace. The strip trace is one-based.
// While a run goes on only DrawStep writes them, each step the entries at
// StepCount: it draws the entries earlier steps of the run stored as they
// drew them (demo/StepTraces.h).
extern PixelPoint PlanetTrace[TraceLength];
extern PixelPoint EpicycleTrace[TraceLength];
extern PixelPoint StripTrace[TraceLength + 1];

void DrawStep();
void ShutDownStep();
