// How fast a film runs: days of the demonstration per second of film, and
// the frames' delays in the GIF's hundredths of a second that keep it.
#pragma once

#include <vector>

// Ten steps of three days a second.
constexpr int DefaultDaysPerSecond = 30;
// Browsers show a frame meant for less than 2 hundredths for 10 instead;
// a GIF holds at most 65535.
constexpr int MinFrameDelay = 2;
constexpr int MaxFrameDelay = 65535;
// The last frame stands at least this long before the film starts again.
constexpr int LastFrameDelay = 200;

// The range of days per second a frame of `every` steps allows.
int FastestDaysPerSecond(int every);
int SlowestDaysPerSecond(int every);

// Frame k starts at k times the frame's exact length, rounded to the
// hundredth: single delays differ by one, but the pace holds over the film.
// The last frame stands at least LastFrameDelay. daysPerSecond lies in the
// range above.
std::vector<int> FrameDelays(int frames, int every, int daysPerSecond);
