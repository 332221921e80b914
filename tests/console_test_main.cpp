// Test entry for everything that draws: an offscreen Qt application with the
// console's window, font and palette in place, as the program entry leaves them.
#include "console/FensterGraf.h"
#include "console/Palette.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    StartConsole();
    QApplication app(argc, argv);
    TGrundfenster window;
    ResizeConsole(1024, 768);
    InitConsole(QStringLiteral("Courier"), 10, 0);
    LoadDefaultPalette();
    const int rc = RUN_ALL_TESTS();
    ShutDownConsole();
    return rc;
}
