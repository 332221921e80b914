// The tick procedure: set-up until one is done, then per tick at most one
// key and one animation step; pause, single step and the run-time keys.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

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
// The name of snapshot number: ProgramName, the character 48 + number (one
// byte, as Windows-1252 in UTF-8), ".gif"; empty where that character
// cannot stand in a name (a control character, "/").
std::string SnapshotFileName(int number);
// The names a snapshot may take, in the order tried: from number's own
// name on through every byte, those that cannot be names left out. A
// snapshot takes the first that no file has yet, never replacing one.
std::vector<std::string> SnapshotFileNames(int number);

// Every name a snapshot may take is taken; what() says so in German (UTF-8).
class SnapshotNamesUsedUp : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
