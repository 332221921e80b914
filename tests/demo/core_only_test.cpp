// The core libraries on their own: a program that links no window system at
// all sets up a run from a preset word and animates it. The step takes its
// positions from the run's one orbit record, so every field the model reads
// reaches the animation as it reaches the export tool.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "demo/Options.h"
#include "demo/Orbit.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "surface/Surface.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreOnly, APresetRunAnimatesWithNoWindowSystemLinked) {
    StartConsole();
    ASSERT_EQ(&console::InstalledBackend(), &console::NoWindow());
    CreateConsole(640, 480);
    InitConsole("Courier", 10, 0);
    LoadDefaultPalette();
    const char* words[] = {"Mars", "Marsexz", "MarsNeigung", "MarsexzNeigung", "geozMarsexzNeigung",
                           "Venus", "exzNeigung", "geozexz"};
    for (const char* word : words) {
        SCOPED_TRACE(word);
        InitDefaults();
        ApplyPreset(word);
        InitScene();
        const OrbitModel expected = MakeOrbit(OuterPlanet, WithEccentricity, WithInclination);
        for (int step = 0; step < 60; ++step) {
            const double before = Time;
            DrawStep();
            const OrbitState s = OrbitAt(expected, before);
            ASSERT_EQ(Longitude, s.Longitude) << "step " << step;
            ASSERT_EQ(Latitude, s.Latitude) << "step " << step;
            ASSERT_EQ(PlanetAngle, s.PlanetAngle) << "step " << step;
            ASSERT_EQ(EarthAngle, s.EarthAngle) << "step " << step;
        }
        ASSERT_TRUE(Canvas->HasDamage());
        Canvas->TakeDamage();
    }
    DestroyConsole();
    ShutDownConsole();
}

}  // namespace
