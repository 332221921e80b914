// Angle of a point, rotation of a coordinate pair, cartesian to spherical.
#pragma once

// Angle of (x, y) from the positive x axis, in (-pi, pi]; 0 for the origin.
double AngleOf(double y, double x);
// (a, b) turned counter-clockwise by the angle whose sine and cosine are given.
void RotatePair(double& a, double& b, double sine, double cosine);
// Distance, longitude in [0, 2pi) and latitude in [-pi/2, pi/2] of (x, y, z).
void ToSpherical(double& distance, double& longitude, double& latitude, double x, double y, double z);
