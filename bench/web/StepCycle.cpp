/*
 * Plays a run through one whole trace and records the model time at which each step began. Any
 * step can then be drawn again by putting back StepCount and Time before DrawStep. RunWholeTrace
 * must come first, because it sets up the scene and fills TimeAt.
 */
#include "StepCycle.h"

#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Step.h"
#include "demo/StepTraces.h"
#include "runtime/Cp1252.h"
#include "surface/Surface.h"

#include <vector>

namespace {

// The model time at which each step of the trace began.
std::vector<double> TimeAt;

}  // namespace

void RunWholeTrace() {
    WaitHolds = false;
    InitDefaults();
    Geocentric = WithEccentricity = WithInclination = DrawOrbit = OuterPlanet = Continuous = true;
    EclipticOnly = SingleStep = false;
    PlanetLabel = runtime::Utf8ToCp1252("Äußerer Planet, z.B. Mars");
    SetTextAlign(0, 0);
    InitScene();
    StepDelay = 0;
    TimeAt.assign(TraceLength, 0);
    while (StepCount < TraceLength) {
        TimeAt[std::size_t(StepCount)] = Time;
        DrawStep();
    }
}

// TimeAt is indexed unchecked, so k must lie between 0 and TraceLength - 1.
void DrawStepAgain(int k) {
    StepCount = k;
    Time = TimeAt[std::size_t(k)];
    DrawStep();
}

unsigned long TraceMemory() {
    return static_cast<unsigned long>(TraceIndexBytes() + Canvas->StampBytes());
}
