#pragma once

#include "console/TN_FrmSystem1.h"
#include "platform/audio/SoundEffects.h"
#include "tests/support/ScriptedDialogs.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

// Records the sounds asked for instead of playing them.
class RecordedSounds : public platform::SoundEffects {
public:
    QStringList played;
    void playAsync(const QString& path) override { played << QStringLiteral("async: ") + path; }
    void playSync(const QString& path) override { played << QStringLiteral("sync: ") + path; }
};

// The console created as at start-up, in a fresh working directory, with scripted
// dialogs, recorded sound effects and small test pieces written there.
class ConsoleTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The CD drive the console is made with.
    virtual std::unique_ptr<platform::CdDevice> cdDrive() { return std::make_unique<platform::CdDevice>(); }

    // A piece of `notes` quarter-second notes in the working directory.
    QString writeMidi(const QString& name, int notes = 16);
    // Waits (real time, the synth plays in real time) until the MIDI player leaves Playing.
    bool waitForMidiEnd(int timeoutMs = 3000);
    QStringList shown() const { return dialogs->shown; }

    QTemporaryDir dir;
    QString previousDir;
    ScriptedDialogs* dialogs = nullptr;
    RecordedSounds* sounds = nullptr;
    TN_FrmSystem1* console = nullptr;
};
