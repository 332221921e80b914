// The tick procedure: set-up until one is done, then per tick at most one
// key and one animation step; pause, single step and the run-time keys.
#pragma once

#include <string>

void Tick();
void StartPause();
void EndPause();
void ToggleSingleStep();
// Carries out the action of one key code (0: none).
void HandleKey(int code);
// Name of the next snapshot and the number it uses: ProgramName, one
// character for the number, ".gif"; characters that no file name can hold
// (NUL and "/") are skipped.
std::string SnapshotFileName(int number, int& used);
