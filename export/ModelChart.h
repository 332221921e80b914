// The demonstration's loops as the classic worksheet picture: latitude β
// against longitude λ around each loop, the path in the demonstration's red
// with a mark every ten model days and the stationary points, labelled with
// the model's days. What the film's 50-pixel strip cannot show.
#pragma once

#include "demo/Orbit.h"
#include "export/Chart.h"
#include "export/Loops.h"

#include <string>
#include <vector>

// At most this many loops, one below the other, so that a GIF holds them.
constexpr int MostModelLoops = 3;

// The first loops of the stretches (at least one), each with forty days of
// path before and after it.
Chart ModelChart(const std::string& title, const OrbitModel& model, bool outerPlanet, int lastDay,
                 const std::vector<RetrogradeStretch>& stretches);
