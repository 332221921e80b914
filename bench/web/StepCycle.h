// A lesson's run (geocentric outer planet, every option on) through one
// whole trace, after which any step of the cycle can be drawn again: the
// step that the benchmarks time at a trace length. Needs the console.
#pragma once

// Step counts at which the benchmarks time a step: from the empty trace to the full one.
constexpr int CycleCounts[] = {0, 2500, 5000, 7500, 9999};

// Starts the run and draws its steps up to the one that begins at
// StepCount 9999, as the program draws them at the fastest speed.
void RunWholeTrace();
// Draws the step that begins at StepCount k again, at its time, over the
// screen the previous call left. Its own trace point is the one the run
// stored, so the traces' index has it already; adding it would cost the
// few tiles of one segment.
void DrawStepAgain(int k);
// Memory the traces' index holds, with the surface's paint stamps that it reads.
unsigned long TraceMemory();
