// The pen colour, circular arcs and filled ellipses.
#pragma once

void SetPenColor(int index);
// Arc of radius around (x, y) from start to end degrees, counter-clockwise,
// in the current pen colour; equal start and end rays give the whole circle.
void DrawArc(int x, int y, int radius, double start, double end);
// Ellipse around (x, y), filled with the brush of the last SetFill and
// outlined in its border colour; the pen colour is kept.
void DrawEllipse(int x, int y, int rx, int ry);
