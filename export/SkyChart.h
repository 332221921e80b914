// The star chart of a real loop: the stars to magnitude 5 around it in
// ecliptic coordinates of date, the brightest named, the ecliptic, and the
// planet's path with its stationary points and a mark every ten days. The
// worksheet leaves the path out and lists the dates and places to plot.
#pragma once

#include "export/Chart.h"
#include "sky/Loops.h"

// Days of path drawn before the first and after the second turn.
constexpr double ChartDaysAround = 40;
constexpr double ChartMarkDays = 10;

Chart SkyChart(sky::Planet planet, const sky::Loop& loop, bool worksheet);

// The Julian days (0h UT) of the chart's marks: every ten days along the
// path drawn.
std::vector<double> SkyChartMarks(const sky::Loop& loop);
