#include "platform/audio/CdDevice.h"
#include "platform/audio/MidiDevice.h"
#include "platform/audio/SoundEffects.h"
#include "platform/core/AppError.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/FifoWatchdog.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the sound effects tell on the error output.
QStringList warnings;

void recordWarning(QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; }

// The game's error for a call, or else what it warned of.
QString messageOf(const std::function<void()>& call)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    QString message;
    try {
        call();
    } catch (const platform::AppError& e) {
        message = e.message();
    }
    qInstallMessageHandler(previous);
    return message.isEmpty() ? warnings.join('\n') : message;
}

// A FIFO in the place of each sound or music file the game opens: it is
// refused by name at once, where reading it would wait for a writer for ever.
TEST(NonRegularFiles, AFifoInPlaceOfAnyMediaFileIsRefusedByName)
{
    const struct {
        const char* name;
        const char* fifo;  // made in place of this file of the disc image's folder
        std::function<void(const QString& cue, const QString& fifo)> open;
    } cases[] = {
        {"music", "Tavrelon01.mid", [](const QString&, const QString& fifo) { platform::MidiDevice().open(fifo); }},
        {"effect", "WAVE01.wav", [](const QString&, const QString& fifo) { platform::soundEffects().playAsync(fifo); }},
        {"effect played to its end", "Wave04.wav",
         [](const QString&, const QString& fifo) { platform::soundEffects().playSync(fifo); }},
        {"cue sheet", "disc.cue", [](const QString& cue, const QString&) { platform::CdDevice().open(cue); }},
        {"cue sheet's data file", "disc.bin", [](const QString& cue, const QString&) { platform::CdDevice().open(cue); }},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString cue = fixtures::writeDiscImage(dir.path(), {75});
        const QString fifo = dir.filePath(QString::fromLatin1(c.fifo));
        QFile::remove(fifo);
        ASSERT_TRUE(makeFifo(fifo)) << c.name;
        QString message;
        EXPECT_TRUE(returnsWithoutWaitingOn(fifo, [&] { message = messageOf([&] { c.open(cue, fifo); }); }))
            << c.name << " waited on the FIFO";
        EXPECT_TRUE(message.contains(fifo)) << c.name << ": " << message.toStdString();
    }
}

// A missing effect stays silent; a missing sheet is no disc, as before.
TEST(NonRegularFiles, MissingFilesAreNotReported)
{
    QTemporaryDir dir;
    EXPECT_EQ(messageOf([&] { platform::soundEffects().playAsync(dir.filePath("WAVE01.wav")); }), QString());
    EXPECT_EQ(messageOf([&] { EXPECT_FALSE(platform::CdDevice().open(dir.filePath("absent.cue"))); }), QString());
}

} // namespace
