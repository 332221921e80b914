// What the real sky's command line asks for: its loops, the heading that
// names the span, and the days the CSV covers.
#pragma once

#include "export/Arguments.h"
#include "sky/Loops.h"

#include <string>
#include <vector>

struct SkySpan {
    std::vector<sky::Loop> Loops;
    std::string Heading;  // "vom 01.01.2027 bis 31.12.2028", "die nächsten 2 Schleifen ab ..."
    double First = 0;     // Julian days at 0h UT: the CSV's first and last rows
    double Last = 0;
};

SkySpan FindSkySpan(const ExportRequest& request);
