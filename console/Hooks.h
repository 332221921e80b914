// The two hook slots through which the console's timer drives the program.
#pragma once

using Procedure = void (*)();

// Returns at once; both slots hold it until the program entry fills them.
void DoNothing();

extern Procedure SetupProcedure;
extern Procedure TickProcedure;
