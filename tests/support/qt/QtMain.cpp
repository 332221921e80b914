// Test entry for everything that needs the Qt platform: the console with its
// window and dialog on an offscreen 1024 x 768 screen.
#include "support/qt/QtConsole.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The build lists the tests; Qt's start-up remarks would stand in its log.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QtConsole console(argv[0], 1024, 768);
    return RUN_ALL_TESTS();
}
