// The real loops as a German table for the terminal: for each loop both
// stationary points (date and hour in UT, λ and β), the opposition or
// inferior conjunction, duration, arc and the brightest star nearby.
#pragma once

#include "sky/Loops.h"

#include <string>
#include <vector>

// The star named beside a loop: the brightest within this many degrees of
// the planet at the loop's middle.
constexpr double NearbyStarRadius = 10;

// heading: the line that says which span the table covers.
std::string SkyLoopTable(sky::Planet planet, const std::string& heading, const std::vector<sky::Loop>& loops);

// "3,9° von Regulus (α Leo)", or a dash when no star is that near.
std::string NearbyStarText(sky::Planet planet, const sky::Loop& loop);
