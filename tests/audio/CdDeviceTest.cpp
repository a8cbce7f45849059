/*
 * Plays disc images written into temporary folders through CdDevice, and checks the positions it
 * reports, the samples it puts out and the cue sheets it refuses. The fixture tests share one
 * opened image of three tracks, while the others write sheets of their own. What was played is
 * read back from the file at diskAudioPath, which may already hold sound from an earlier test, so
 * a playback test notes its size first and searches only behind that. Playback goes on while the
 * test waits, so results are polled for with a time limit.
 */
#include "platform/audio/CdDevice.h"
#include "platform/core/AppError.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/Poll.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

extern QString diskAudioPath;

using platform::CdDevice;
using platform::MediaMode;
using platform::Tmsf;

namespace {

class CdDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Tracks of 3 s, 2 s and 100 sectors (1 s 25 frames).
        cue_ = fixtures::writeDiscImage(dir_.path(), {225, 150, 100});
        ASSERT_TRUE(cd_.open(cue_));
    }

    // Members are destroyed from the last to the first, so the player goes before the folder that
    // holds its image is removed.
    QTemporaryDir dir_;
    QString cue_;
    CdDevice cd_;
};

TEST_F(CdDeviceTest, ImageOpensLikeADisc)
{
    EXPECT_TRUE(cd_.mediaPresent());
    EXPECT_EQ(cd_.trackCount(), 3);
    EXPECT_EQ(cd_.mode(), MediaMode::Stopped);
    EXPECT_EQ(cd_.position(), (Tmsf{1, 0, 0, 0}));
    // 225 + 150 + 100 sectors, at 75 to the second; track 2 therefore starts at sector 225 and
    // track 3 at 375.
    EXPECT_EQ(cd_.lengthSectors(), 475);
}

TEST_F(CdDeviceTest, NextAndPreviousFollowTheTrackTable)
{
    cd_.next();
    EXPECT_EQ(cd_.position(), (Tmsf{2, 0, 0, 0}));
    cd_.next();
    cd_.next();  // the last track stays the last
    EXPECT_EQ(cd_.position(), (Tmsf{3, 0, 0, 0}));
    cd_.previous();  // within the first second: the previous track
    EXPECT_EQ(cd_.position(), (Tmsf{2, 0, 0, 0}));
    cd_.previous();
    EXPECT_EQ(cd_.position(), (Tmsf{1, 0, 0, 0}));
    cd_.previous();  // the first track stays the first
    EXPECT_EQ(cd_.position(), (Tmsf{1, 0, 0, 0}));
}

TEST_F(CdDeviceTest, PreviousAfterTheFirstSecondGoesToTheTrackStart)
{
    cd_.next();
    cd_.play();
    // Track 2 lasts two seconds, so there is one second left in which to stop before track 3
    // begins. The poll is short to hit it.
    pollUntil([&] { return cd_.position().seconds >= 1; }, 5000, 20);
    cd_.stop();
    const Tmsf stopped = cd_.position();
    EXPECT_EQ(stopped.track, 2);
    EXPECT_GE(stopped.seconds, 1);
    EXPECT_EQ(cd_.position(), stopped);  // stop keeps the position
    cd_.previous();
    EXPECT_EQ(cd_.position(), (Tmsf{2, 0, 0, 0}));
}

TEST_F(CdDeviceTest, TrackTwoPlaysTheSamplesWrittenIntoIt)
{
    const std::size_t before = fixtures::readDiskAudio(diskAudioPath).size();
    // The first two stereo frames of track 2, used as the pattern to search for. The image holds
    // each sample on the left and its negative on the right.
    const std::int16_t first[] = {fixtures::discSample(2, 0), std::int16_t(-fixtures::discSample(2, 0)),
                                  fixtures::discSample(2, 1), std::int16_t(-fixtures::discSample(2, 1))};
    std::vector<std::int16_t> out;
    // Where track 2's first frame is in the output, once a tenth of a second from there has come.
    const auto firstFrame = [&] {
        // Before the first read the vector is empty and thus shorter than the earlier output;
        // min() keeps the start of the search inside it. Each poll replaces the vector, so the
        // place is searched for again instead of being kept as an iterator.
        return std::search(out.begin() + std::ptrdiff_t(std::min(before, out.size())), out.end(), std::begin(first),
                           std::end(first));
    };
    cd_.next();
    cd_.play();
    pollUntil(
        [&] {
            out = fixtures::readDiskAudio(diskAudioPath);
            // 4410 frames of two values are a tenth of a second at 44100 Hz. With the pattern not
            // found, the distance is 0 and the wait goes on.
            return out.end() - firstFrame() > 2 * 4410;
        },
        5000, 50);
    cd_.stop();
    ASSERT_GT(out.size(), before + 2 * 4410);

    // Compare a tenth of a second from track 2's first frame.
    auto at = firstFrame();
    ASSERT_NE(at, out.end()) << "track 2 never reached the output";
    ASSERT_GT(out.end() - at, 2 * 4410);
    for (int f = 0; f < 4410; ++f) {
        ASSERT_EQ(at[2 * f], fixtures::discSample(2, f)) << "frame " << f;
        ASSERT_EQ(at[2 * f + 1], -fixtures::discSample(2, f)) << "frame " << f;
    }
}

TEST_F(CdDeviceTest, PlayingToTheEndStopsAndPlayStartsOver)
{
    cd_.next();
    cd_.next();
    cd_.play();
    // The last track takes about 1.3 seconds. Waiting for anything but Playing, and not for
    // Stopped, lets a wrong end state show in the next line.
    pollUntil([&] { return cd_.mode() != MediaMode::Playing; }, 4000, 50);
    EXPECT_EQ(cd_.mode(), MediaMode::Stopped);
    // The position stays at the end, sector 475, and is not rewound by the stop; it is the next
    // play() that goes back to track 1.
    EXPECT_EQ(cd_.positionSectors(), cd_.lengthSectors());
    cd_.play();
    EXPECT_EQ(cd_.position().track, 1);
    cd_.stop();
}

TEST_F(CdDeviceTest, RemovedImageReadsAsNoDisc)
{
    // Only the sheet goes, the data file stays. The player was opened before that, so it must
    // notice the loss when asked and not answer from what it read then.
    QFile::remove(cue_);
    EXPECT_FALSE(cd_.mediaPresent());
    EXPECT_EQ(cd_.trackCount(), 0);
}

// The third sheet is the close one: 100:02:01 is sector 450151, two seconds and one frame past 100
// minutes.
TEST_F(CdDeviceTest, SheetWithTracksBeyondADiscIsRefusedByName)
{
    // Track times no disc holds; the first is how the fuzzer found it.
    const char* const tracks[] = {
        "  TRACK 01 AUDIO\n    INDEX 01 8089880:00:00\n",
        "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 477218:35:47\n",
        "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 100:02:01\n",
    };
    const QString bad = dir_.filePath(QStringLiteral("bad/disc.cue"));
    QDir(dir_.path()).mkdir(QStringLiteral("bad"));
    // The data file is copied along, so that the refusal can't come from a missing file instead of
    // the times.
    QFile::copy(dir_.filePath(QStringLiteral("disc.bin")), dir_.filePath(QStringLiteral("bad/disc.bin")));
    for (const char* sheet : tracks) {
        fixtures::writeFile(bad, QByteArray("FILE \"disc.bin\" BINARY\n") + sheet);
        try {
            cd_.open(bad);
            ADD_FAILURE() << "opened: " << sheet;
        } catch (const platform::AppError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("キューシート \"%1\" のトラックの時間がCDの長さ（100分）を超えています。").arg(bad));
        }
        // On the first round the fixture's good image was still open; a refused sheet must leave
        // the player with no disc, not with the one before.
        EXPECT_FALSE(cd_.isOpen()) << sheet;
        EXPECT_FALSE(cd_.mediaPresent()) << sheet;
    }
    // The good image still opens in the same player.
    ASSERT_TRUE(cd_.open(cue_));
    EXPECT_EQ(cd_.trackCount(), 3);
}

// Where in the output the samples of `track` begin, followed by a tenth of a second of them.
bool playedTrack(const std::vector<std::int16_t>& out, std::size_t from, int track)
{
    // Needs from to be no larger than out, as the search starts there without a check. A pattern
    // that isn't found leaves a distance of 0 and gives false, as does output that hasn't yet
    // grown to 8820 values behind it, so this can be polled.
    const std::int16_t first[] = {fixtures::discSample(track, 0), std::int16_t(-fixtures::discSample(track, 0)),
                                  fixtures::discSample(track, 1), std::int16_t(-fixtures::discSample(track, 1))};
    const auto at = std::search(out.begin() + std::ptrdiff_t(from), out.end(), std::begin(first), std::end(first));
    if (out.end() - at < 2 * 4410)
        return false;
    for (int f = 0; f < 4410; ++f)
        if (at[2 * f] != fixtures::discSample(track, f) || at[2 * f + 1] != -fixtures::discSample(track, f))
            return false;
    return true;
}

// The data file that plays is the one the sheet names, not the one named
// like the sheet; that one is never opened, so even a FIFO there holds
// nothing up.
TEST(CdDeviceImage, TheSheetsOwnDataFilePlays)
{
    // Runs once with an ordinary file beside the sheet and once with a FIFO. The ordinary one is
    // as long as the real data, 150 sectors of 2352 bytes, but filled with one value, so playing
    // it by mistake would not match track 1.
    for (const bool fifoBeside : {false, true}) {
        QTemporaryDir dir;
        fixtures::writeDiscImage(dir.path(), {150});  // disc.bin: track 1's samples
        ASSERT_TRUE(QFile::rename(dir.filePath("disc.bin"), dir.filePath("other.bin")));
        const QString album = dir.filePath("album.bin");
        if (fifoBeside)
            ASSERT_TRUE(makeFifo(album));
        else
            fixtures::writeFile(album, QByteArray(150 * 2352, '\x11'));
        const QString cue = dir.filePath("album.cue");
        fixtures::writeFile(cue, "FILE \"other.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");

        CdDevice cd;
        const std::size_t before = fixtures::readDiskAudio(diskAudioPath).size();
        EXPECT_TRUE(returnsWithoutWaitingOn(album, [&] {
            // An ASSERT inside the lambda leaves only the lambda; the check of the output below
            // still runs.
            ASSERT_TRUE(cd.open(cue));
            EXPECT_EQ(cd.trackCount(), 1);
            cd.play();
            pollUntil([&] { return playedTrack(fixtures::readDiskAudio(diskAudioPath), before, 1); }, 3000, 50);
            cd.stop();
        })) << "waited on the FIFO album.bin";
        // The poll's own result is not used, so a time limit that ran out shows up here.
        EXPECT_TRUE(playedTrack(fixtures::readDiskAudio(diskAudioPath), before, 1)) << "FIFO beside: " << fifoBeside;
    }
}

// Track tables the disc library would read out of bounds with, and sheets
// that name what it cannot play, are refused by the sheet's name with the reason.
TEST(CdDeviceImage, SheetsWithAbsurdTrackTablesAreRefusedWithTheReason)
{
    const struct {
        const char* sheet;
        const char* reason;
    } cases[] = {
        {"FILE \"disc.bin\" BINARY\n  TRACK 82 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:00:01\n",
         "トラック番号が 1 から順に並んでいません（2 行目の TRACK 82）"},
        {"FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 03 AUDIO\n    INDEX 01 00:00:01\n",
         "トラック番号が 1 から順に並んでいません（4 行目の TRACK 03）"},
        {"FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:01:00\n  TRACK 02 AUDIO\n    INDEX 01 00:00:10\n",
         "トラック 2 の時間が前より後になっていません"},
        {"FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n",
         "トラック 2 がデータファイル"},
        {"FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n", "トラック 1 に INDEX 01 がありません"},
        {"FILE \"disc.bin\" BINARY\n", "トラックがありません"},
        {"FILE \"disc.bin\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", "データファイルの形式 WAVE には対応していません"},
        {"FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nFILE \"disc.bin\" BINARY\n",
         "データファイルが二つ以上あります"},
        {"FILE \"absent.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", "absent.bin"},
    };
    QTemporaryDir dir;
    fixtures::writeDiscImage(dir.path(), {150});  // two seconds
    const QString cue = dir.filePath("bad.cue");
    QString hundred = QStringLiteral("FILE \"disc.bin\" BINARY\n");
    for (int t = 1; t <= 100; ++t)
        hundred += QStringLiteral("TRACK %1 AUDIO\nINDEX 01 00:00:%2\n").arg(t).arg(t % 75, 2, 10, QLatin1Char('0'));
    std::vector<std::pair<QByteArray, QString>> sheets;
    for (const auto& c : cases)
        sheets.emplace_back(c.sheet, QString::fromUtf8(c.reason));
    sheets.emplace_back(hundred.toLatin1(), QStringLiteral("トラックが 99 を超えています"));
    for (const auto& [sheet, reason] : sheets) {
        fixtures::writeFile(cue, sheet);
        // A new player for each sheet, so nothing carries over from the one refused before.
        CdDevice cd;
        try {
            cd.open(cue);
            ADD_FAILURE() << "opened: " << sheet.toStdString();
        } catch (const platform::AppError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("キューシート \"%1\" は使えません（").arg(cue)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(reason)) << e.message().toStdString();
        }
        EXPECT_FALSE(cd.isOpen());
    }
}

// Something that isn't there makes open() return false without an exception, unlike a sheet that
// can be read but not used. Play and next must then do nothing, and the position stays all zeros.
TEST(CdDeviceAbsent, MissingImageOrDriveIsNoDisc)
{
    CdDevice cd;
    EXPECT_FALSE(cd.open(QStringLiteral("/nonexistent/disc.cue")));
    EXPECT_FALSE(cd.mediaPresent());
    EXPECT_EQ(cd.mode(), MediaMode::NotReady);
    cd.play();
    cd.next();
    EXPECT_EQ(cd.position(), Tmsf{});

    CdDevice drive;
    EXPECT_FALSE(drive.open(QStringLiteral("/dev/nonexistent-cdrom")));
    EXPECT_FALSE(drive.mediaPresent());
}

TEST(Tmsf, PacksTrackMinutesSecondsFramesFromTheLowestByte)
{
    // From the highest byte down: 40 frames is 0x28, then 5 seconds, 2 minutes and track 3.
    EXPECT_EQ(platform::packTmsf({3, 2, 5, 40}), 0x28050203u);
}

}
