// Test entry for everything that draws without a window: the console on a
// 1024 x 768 surface in memory, as the program entry leaves it, on the
// window system without a window.
#include "console/Backend.h"
#include "support/OffscreenConsole.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    console::InstallBackend(console::LinkedBackend());
    OffscreenConsole console(1024, 768);
    return RUN_ALL_TESTS();
}
