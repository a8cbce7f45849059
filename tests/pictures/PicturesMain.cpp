#include <QGuiApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Pictures need Qt's image formats and nothing of a window.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
