#include "demo/StepTraces.h"

#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "console/Viewport.h"
#include "demo/Step.h"
#include "surface/Surface.h"
#include "surface/TraceIndex.h"

namespace {

// Strip points this many columns apart have jumped from one edge to the other.
constexpr int StripJump = 200;

struct Traces {
    surface::TraceIndex index;
    // The count of the last step that drew them in this run; -1: none.
    int drawn = -1;

    // The points the step before stored and this one left alone: all but
    // the last when the step continues the one before (or draws it again).
    int Kept(int count) {
        const int kept = drawn >= 0 && (count == drawn + 1 || count == drawn) ? count - 1 : 0;
        drawn = count;
        return kept;
    }
};

Traces Scene, Strip;

// The pen where the polyline of MovePen and LinePen leaves it: at the last
// point, in the colour of the last segment's LinePen if there was one.
void LeavePen(const PixelPoint& last, bool drewSegment, int color) {
    MovePen(last.x, last.y);
    if (drewSegment) Canvas->SetPenColor(Palette[color]);
}

}  // namespace

void DrawSceneTraces(int count) {
    const int kept = Scene.Kept(count);
    const surface::TraceIndex::Path paths[] = {{PlanetTrace, count, Palette[LightRed], 0, kept},
                                               {EpicycleTrace, count, Palette[LightBlue], 0, kept}};
    Scene.index.Draw(*Canvas, paths, 2);
    LeavePen(EpicycleTrace[count - 1], count > 1, LightBlue);
}

void DrawStripTrace(int count) {
    const surface::TraceIndex::Path path{StripTrace + 1, count, Palette[LightRed], StripJump,
                                         Strip.Kept(count)};
    Strip.index.Draw(*Canvas, &path, 1);
    LeavePen(StripTrace[count], Strip.index.Joined(0) > 0, LightRed);
}

void StartTraces() {
    Scene.drawn = Strip.drawn = -1;
}

std::size_t TraceIndexBytes() {
    return Scene.index.Bytes() + Strip.index.Bytes();
}
