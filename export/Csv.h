// One row per animation step: day, longitude, latitude, distance, elongation
// and whether the planet runs backwards. Semicolons between quoted fields,
// decimal commas, a header row and a UTF-8 byte-order mark, so that a
// spreadsheet with German settings opens it as it stands, also when its
// import takes commas and tabs for separators too.
#pragma once

#include "demo/Orbit.h"

#include <string>
#include <vector>

// One row of any of the tool's CSV files: fields quoted, separated by
// semicolons, ended by CR LF.
std::string CsvRow(const std::vector<std::string>& fields);

// The whole file as text.
std::string CsvTable(const OrbitModel& model, int steps);

// Writes it through a temporary file: no partial file on failure. Throws
// GifWriteError, whose text names the file and the reason.
void WriteCsv(const std::string& fileName, const OrbitModel& model, int steps);
