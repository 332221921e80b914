// The window's frame counts, for the frame-delivery benchmark: when the
// environment names a file in PLANETEN_FRAME_STATS, the counts live in that
// file (mapped into memory), so that the benchmark reads them while the
// program runs without the program doing anything for it. Otherwise they
// cost one add each.
#pragma once

#include <cstdint>

namespace backends::qt::frame_stats {

// The file's fields, 64-bit words in the machine's byte order.
enum Field {
    StepsShown,   // frames the program asked to show now (one per step while running)
    FramesSent,   // frames handed to the window system
    NanosShowing, // time spent in asking, deferring and sending frames
    FieldCount
};

// Maps the file named by the environment, if any; call once at start.
void Open();
void Add(Field field, std::uint64_t amount);

}  // namespace backends::qt::frame_stats
