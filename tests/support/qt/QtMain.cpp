// Test entry for everything that needs the Qt platform: the console with its
// window and dialog on an offscreen 1024 x 768 screen.
#include "support/qt/QtConsole.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QtConsole console(argv[0], 1024, 768);
    return RUN_ALL_TESTS();
}
