#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// Every test binary runs with a QApplication on the offscreen platform, so
// widget tests and nested event loops work without a display, and with SDL's
// silent audio driver.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
