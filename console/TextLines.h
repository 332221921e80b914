// The line writer with its text cursor, number formatting and the wait.
#pragma once

#include <string>

extern int TextCursorX;
extern int TextCursorY;

void SetTextCursor(int x, int y);
// Writes the text at the cursor in black; the next line starts one
// character in, one text height lower (until the screen's bottom).
void WriteLine(const std::string& text);
// code = width.decimals: 4 gives a whole number right-aligned in four
// places, 5.2 two decimals in a field of 9. Never cut.
std::string FormatReal(double value, double code);
// Shows the frame drawn so far, then holds the thread for ms milliseconds.
void Wait(int ms);
// Whether Wait holds at all; long headless runs switch it off.
extern bool WaitHolds;
