#pragma once

#include "tests/support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TN_FrmMain1;

// A copy of the generated data directory as the working directory, fresh
// scripted dialogs, and the game's windows created as at start-up.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window (running FormCreate), the debug view and the
    // console, and readies the main window for showing (FormShow), as the
    // start-up does.
    void startGame();
    QString dataPath(const QString& name) const;
    // Waits for a picture-set write started to end, however it ends.
    bool writeEnded() const;

    std::unique_ptr<QTemporaryDir> dir;
    QString previousDir;
    ScriptedDialogs* dialogs = nullptr;
    TN_FrmMain1* game = nullptr;
};

// The generated default data directory.
QString defaultDataDir();
