// Lines and aligned text in pixel coordinates and colour indices.
#pragma once

#include <string>

// Horizontal: 0 left edge at x, 1 centred, 2 right edge. Vertical: 0 bottom
// edge at y, 1 centred, 2 top edge.
extern unsigned char TextAlignX;
extern unsigned char TextAlignY;

// Line from (x1, y1) towards (x2, y2), the end point itself not painted; the
// pen keeps the colour afterwards.
void DrawLine(int x1, int y1, int x2, int y2, int color);
void SetTextAlign(unsigned char horizontal, unsigned char vertical);
// Text on an opaque box of the text background colour; the font keeps the colour.
// Texts are Windows-1252 bytes.
void DrawText(int x, int y, const std::string& text, int color);
