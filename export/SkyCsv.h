// The real sky day by day: one row per day at 0h UT with the date, λ, β,
// distance, elongation and whether the planet runs backwards. The same
// conventions as the model's CSV: semicolons, decimal commas, a header row
// and a UTF-8 byte-order mark.
#pragma once

#include "sky/Orbits.h"

#include <string>

// Every day from the first to the last Julian day (both at 0h UT).
std::string SkyCsvTable(sky::Planet planet, double first, double last);

// Through a temporary file: no partial file on failure. Throws GifWriteError.
void WriteSkyCsv(const std::string& fileName, sky::Planet planet, double first, double last);
