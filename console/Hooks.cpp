/*
 * Defines the three hook slots, each starting as a callable no-op.
 */
#include "console/Hooks.h"

void DoNothing() {}

Procedure SetupProcedure = DoNothing;
Procedure TickProcedure = DoNothing;
Procedure LayoutProcedure = DoNothing;
