// The mapping of world coordinates onto pixels, and a pen for polylines.
#pragma once

extern int PenX, PenY;
extern int ViewportLeft, ViewportRight, ViewportTop, ViewportBottom;
extern double WorldLeft, WorldRight, WorldBottom, WorldTop;
extern double ScaleX, ScaleY;

// Columns first, then rows; the scales change only with SetWorldRect.
void SetScreenRect(int left, int right, int top, int bottom);
// x bounds, then y bounds bottom first; computes the scales from the viewport in force.
void SetWorldRect(double left, double right, double bottom, double top);
// Pixel column/row, rounded half to even; 2147483647 for anything beyond the 32-bit range.
int ToScreenX(double x);
int ToScreenY(double y);
void MovePen(int x, int y);
void LinePen(int x, int y, int color);
