/*
 * Turns the requested dates into loops, a heading and a day range. A given end date bounds the
 * search; without one, the loops found set the end.
 */
#include "export/SkySpan.h"

#include "sky/Calendar.h"

#include <cmath>

SkySpan FindSkySpan(const ExportRequest& request) {
    SkySpan span;
    span.First = sky::JulianDay(request.From);
    if (request.HasTo) {
        span.Last = sky::JulianDay(request.To);
        // The last day counts whole.
        span.Loops = sky::LoopsBetween(request.Planet, span.First, span.Last + 1);
        span.Heading = "vom " + sky::GermanDate(span.First) + " bis " + sky::GermanDate(span.Last);
    } else {
        // Midnights end in .5, so an end at 100.7 gives floor(100.2) + 1.5 = 101.5.
        span.Loops = sky::LoopsFrom(request.Planet, span.First, NextLoops);
        // Through the midnight after the last loop's end.
        span.Last = std::floor(span.Loops.back().End.JulianDay - 0.5) + 1.5;
        span.Heading =
            "die nächsten " + std::to_string(NextLoops) + " Schleifen ab dem " + sky::GermanDate(span.First);
    }
    return span;
}
