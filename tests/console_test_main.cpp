// Test entry for everything that draws: an offscreen Qt application with the
// console's window, font and palette in place, as the program entry leaves them.
#include "OffscreenConsole.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    OffscreenConsole console(argv[0], 1024, 768);
    return RUN_ALL_TESTS();
}
