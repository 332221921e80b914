// The hook slots through which the console's timer drives the program, and
// the one through which it learns of a screen of another size.
#pragma once

using Procedure = void (*)();

// Returns at once; both slots hold it until the program entry fills them.
void DoNothing();

extern Procedure SetupProcedure;
extern Procedure TickProcedure;
// Called when the screen has changed size, once the surface has the new size
// (ScreenWidth, ScreenHeight, MaxX, MaxY); new parts of it are white.
extern Procedure LayoutProcedure;
