// The tick procedure: set-up until one is done, then per tick at most one
// key and one animation step; pause, single step and the run-time keys.
#pragma once

#include <string>

void Tick();
// The screen changed size: the next tick lays the scene out again for it as
// a new run does, with the options, the single-step mode and the snapshot
// number kept. During the set-up nothing is due: the scene is laid out at
// its end.
void RequestNewLayout();
void StartPause();
void EndPause();
void ToggleSingleStep();
// Carries out the action of one key code (0: none).
void HandleKey(int code);
// Name of the next snapshot and the number it uses: ProgramName, one
// character for the number, ".gif"; characters that no file name can hold
// (NUL and "/") are skipped.
std::string SnapshotFileName(int number, int& used);
