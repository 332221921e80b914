// Animated GIF89a that loops for ever: one global colour table, the first
// frame whole, every later frame only the rectangle that changed since the
// frame before, with its unchanged pixels transparent where that makes the
// frame smaller. Frames are left in place (no disposal), so each one is drawn
// over the last. Written through the same temporary file as a snapshot:
// a failure leaves no partial file and any earlier file of that name as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Fills indices (width x height, rows top first) with frame k's colour indices.
using AnimationFrameSource = void (*)(int k, unsigned char* indices);

struct AnimationPlan {
    int Width = 0;   // 1 .. 65535
    int Height = 0;  // 1 .. 65535
    // The colours the indices stand for, 0xRRGGBB; at most 255, since one
    // more index is kept for the transparent pixels.
    std::vector<std::uint32_t> Colors;
    // One entry per frame: how long it stands, in hundredths of a second.
    std::vector<int> Delays;
};

// Throws GifWriteError if the file cannot be written and std::invalid_argument
// for a plan that no GIF can hold; whatever the source throws passes through.
void WriteAnimation(const std::string& fileName, const AnimationPlan& plan, AnimationFrameSource source);

// Index of the transparent pixels: the one after the colours.
inline int TransparentIndex(const AnimationPlan& plan) {
    return int(plan.Colors.size());
}
