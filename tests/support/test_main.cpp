#include "platform/system/Application.h"
#include "platform/widgets/ErrorBox.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game as written, whatever the machine's locale; a test of the
    // English game asks for it.
    setenv("LANGUAGE", "ja", 1);
    // What the game remembers for the player goes to a settings folder of the
    // run's own, never the player's.
    QTemporaryDir config(QDir::tempPath() + QStringLiteral("/.tavrelon-test-config-XXXXXX"));
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavrelonKDQ"));
    platform::setUpApplication(app, platform::Language::Japanese);
    platform::showErrorsInErrorBox();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
