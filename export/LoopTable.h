// The retrograde stretches as the German table the tool prints.
#pragma once

#include "export/Loops.h"

#include <string>

// title names the planet and the model; lastDay is the span's end (from day 0).
std::string LoopTable(const std::string& title, bool outerPlanet, int lastDay,
                      const std::vector<RetrogradeStretch>& stretches);
