#include "platform/system/Application.h"
#include "platform/widgets/ErrorBox.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavrelonKDQ"));
    platform::setUpApplication(app);
    platform::showErrorsInErrorBox();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
