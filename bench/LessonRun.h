// The run a lesson typically shows: geocentric outer planet, every option on,
// no pause between steps.
#pragma once

#include "demo/Options.h"
#include "demo/Scene.h"

inline void StartLessonRun() {
    InitDefaults();
    Geocentric = WithEccentricity = WithInclination = DrawOrbit = OuterPlanet = Continuous = true;
    EclipticOnly = SingleStep = false;
    PlanetLabel = QStringLiteral("Äußerer Planet, z.B. Mars");
    InitScene();
    StepDelay = 0;
}
