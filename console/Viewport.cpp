/*
 * Converts world coordinates to pixels with one linear scale per axis, and draws polylines by
 * remembering the last pen position. SetScreenRect has to run before SetWorldRect, which divides
 * the stored pixel spans by the world spans.
 */
#include "console/Viewport.h"

#include "console/Draw.h"

#include <cmath>

int PenX = 0, PenY = 0;
int ViewportLeft = 0, ViewportRight = 0, ViewportTop = 0, ViewportBottom = 0;
double WorldLeft = 0, WorldRight = 0, WorldBottom = 0, WorldTop = 0;
double ScaleX = 0, ScaleY = 0;

namespace {

// The range is tested before the cast because converting an out-of-range double to int is
// undefined. Far negative values give 2147483647 too.
int ToPixel(double v) {
    // Also catches NaN, which fails every comparison.
    if (!(std::fabs(v) < 2147483647.0)) return 2147483647;
    return int(std::nearbyint(v));
}

}  // namespace

void SetScreenRect(int left, int right, int top, int bottom) {
    ViewportLeft = left;
    ViewportRight = right;
    ViewportTop = top;
    ViewportBottom = bottom;
}

void SetWorldRect(double left, double right, double bottom, double top) {
    WorldLeft = left;
    WorldRight = right;
    WorldBottom = bottom;
    WorldTop = top;
    ScaleX = (double(ViewportRight) - ViewportLeft) / (WorldRight - WorldLeft);
    ScaleY = (double(ViewportBottom) - ViewportTop) / (WorldTop - WorldBottom);
}

int ToScreenX(double x) {
    return ToPixel((x - WorldLeft) * ScaleX + ViewportLeft);
}

// Rows grow downwards while world y grows upwards, so the distance is measured from WorldTop.
int ToScreenY(double y) {
    return ToPixel((WorldTop - y) * ScaleY + ViewportTop);
}

void MovePen(int x, int y) {
    PenX = x;
    PenY = y;
}

void LinePen(int x, int y, int color) {
    DrawLine(PenX, PenY, x, y, color);
    PenX = x;
    PenY = y;
}
