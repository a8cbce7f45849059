/*
 * Creates the console in a temporary working directory with scripted dialogs and recorded sounds,
 * and puts the directory, the dialogs and the sound effects back afterwards.
 */
#include "tests/console/ConsoleFixture.h"

#include "platform/core/Guard.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/Poll.h"

#include <QDir>

void ConsoleTest::SetUp()
{
    auto d = std::make_unique<ScriptedDialogs>();
    // A plain pointer is kept because ownership moves to the platform on the next line; TearDown
    // replaces the dialogs, so it is good only until then.
    dialogs = d.get();
    platform::setDialogs(std::move(d));
    auto s = std::make_unique<RecordedSounds>();
    sounds = s.get();
    platform::setSoundEffects(std::move(s));
    previousDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    N_FrmSystem1 = console = new TN_FrmSystem1(cdDrive());
    platform::guard([this] { console->FormCreate(); });
}

void ConsoleTest::TearDown()
{
    delete console;
    N_FrmSystem1 = console = nullptr;
    QDir::setCurrent(previousDir);
    platform::setSoundEffects(nullptr);
    platform::setDialogs(platform::makeQtDialogs());
}

QString ConsoleTest::writeMidi(const QString& name, int notes)
{
    const QString path = dir.filePath(name);
    fixtures::writeFile(path, fixtures::midiFile(notes));
    return path;
}

bool ConsoleTest::waitForMidiEnd(int timeoutMs)
{
    return pollUntil([&] { return console->N_MedPlayer1.mode() != platform::MediaMode::Playing; }, timeoutMs, 20);
}
