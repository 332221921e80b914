/*
 * Draws lines and aligned text on the shared Canvas, looking colour indices up in the palette. The
 * alignment set by SetTextAlign stays in force for later DrawText calls.
 */
#include "console/Draw.h"

#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "surface/Surface.h"

unsigned char TextAlignX = 0;
unsigned char TextAlignY = 0;

void DrawLine(int x1, int y1, int x2, int y2, int color) {
    Canvas->SetPenColor(Palette[color]);
    const surface::Point points[2] = {{x1, y1}, {x2, y2}};
    Canvas->Polyline(points, 2);
}

void SetTextAlign(unsigned char horizontal, unsigned char vertical) {
    TextAlignX = horizontal;
    TextAlignY = vertical;
}

void DrawText(int x, int y, const std::string& text, int color) {
    const surface::ColorValue brush = Canvas->BrushColor();
    const surface::Surface::BrushStyle style = Canvas->GetBrushStyle();
    // The text box takes its colour from the brush, which is borrowed here and restored after
    // TextOut.
    Canvas->SetBrushColor(Palette[TextBackground]);
    Canvas->SetBrushStyle(surface::Surface::BrushStyle::Solid);
    const int w = Canvas->TextWidth(text);
    const int h = Canvas->TextHeight(text);
    Canvas->SetFontColor(Palette[color]);
    // Left and bottom alignment are the starting values, kept for 0 and for unknown settings. A
    // text 80 wide, centred at x = 200, starts at 160.
    int left = x, top = y - h;
    if (TextAlignX == 1) left = x - w / 2;
    if (TextAlignX == 2) left = x - w;
    if (TextAlignY == 1) top = y - h / 2;
    if (TextAlignY == 2) top = y;
    Canvas->TextOut(left, top, text);
    Canvas->SetBrushColor(brush);
    Canvas->SetBrushStyle(style);
}
