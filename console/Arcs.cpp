/*
 * Turns centre, radius and degrees into the bounding boxes and ray points that the surface's arc
 * and ellipse calls take.
 */
#include "console/Arcs.h"

#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "surface/Surface.h"

#include <cmath>

namespace {

constexpr long double DegreeInRadians = 0.017453292519943295769L;

// The point 100 pixels from (x, y) along the ray at the angle; only its
// direction matters.
surface::Point RayPoint(int x, int y, double degrees) {
    // Screen y grows downwards, so the sine is subtracted: 30 degrees gives (x + 87, y - 50), up
    // and to the right.
    const long double a = degrees * DegreeInRadians;
    return {x + int(std::nearbyint(100 * std::cos(a))), y - int(std::nearbyint(100 * std::sin(a)))};
}

}  // namespace

void SetPenColor(int index) {
    Canvas->SetPenColor(Palette[index]);
}

void DrawArc(int x, int y, int radius, double start, double end) {
    const surface::Point s = RayPoint(x, y, start);
    const surface::Point e = RayPoint(x, y, end);
    Canvas->Arc(x - radius, y - radius, x + radius, y + radius, s.x, s.y, e.x, e.y);
}

void DrawEllipse(int x, int y, int rx, int ry) {
    // The outline needs CurrentColor in the pen, so the caller's colour is put back afterwards.
    const surface::ColorValue pen = Canvas->PenColor();
    Canvas->SetPenColor(Palette[CurrentColor]);
    Canvas->Ellipse(x - rx, y - ry, x + rx, y + ry);
    Canvas->SetPenColor(pen);
}
