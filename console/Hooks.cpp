#include "console/Hooks.h"

void DoNothing() {}

Procedure SetupProcedure = DoNothing;
Procedure TickProcedure = DoNothing;
