// One frame of the demonstration: compute the positions, erase the previous
// frame's moving parts, draw the new ones, and advance the model time.
#pragma once

#include <string>

struct PixelPoint {
    int x = 0;
    int y = 0;
};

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
extern PixelPoint PlanetTrace[TraceLength];
extern PixelPoint EpicycleTrace[TraceLength];
extern PixelPoint StripTrace[TraceLength + 1];

void DrawStep();
void ShutDownStep();
