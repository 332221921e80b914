// The step's traces: the planet's and the epicycle centre's in the scene,
// and the strip's. Each step draws them whole, as polylines from their
// first entry, over what it drew before them; the surface's trace index
// repaints only where that changed a pixel or the traces got a segment.
// While a run goes on, the entries that earlier steps of the run stored
// are taken as they drew them, and only the entries from the one the step
// stores on are compared with what was drawn.
#pragma once

#include <cstddef>

// The scene's traces through entry count - 1 of PlanetTrace (light red),
// then of EpicycleTrace (light blue).
void DrawSceneTraces(int count);
// The strip trace through StripTrace[count], from entry 1, without the
// segments where the point jumps from one edge of the strip to the other.
void DrawStripTrace(int count);
// A new run: the next step compares every entry with what was drawn.
void StartTraces();
// Memory the traces' index holds.
std::size_t TraceIndexBytes();
