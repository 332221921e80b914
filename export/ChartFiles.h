// A chart as an SVG file (vectors and text, for printing and for LibreOffice
// and Inkscape) or as a GIF drawn by our own rasterisers and console font.
#pragma once

#include "export/Chart.h"

#include <string>

// The SVG document (UTF-8).
std::string ChartSvg(const Chart& chart);

// Whether a file name asks for a GIF (".gif", any case) rather than an SVG.
bool WantsGif(const std::string& fileName);

// Writes the chart as SVG or GIF by the file name's ending, through a
// temporary file: nothing half-written on failure. Throws GifWriteError,
// whose text names the file and the reason. A GIF holds at most the
// writer's 1280 x 1024 pixels.
void WriteChart(const std::string& fileName, const Chart& chart);
