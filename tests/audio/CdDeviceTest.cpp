#include "platform/audio/CdDevice.h"
#include "platform/core/AppError.h"
#include "tests/audio/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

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
    for (int waited = 0; cd_.position().seconds < 1 && waited < 5000; waited += 20)
        QThread::msleep(20);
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
    cd_.next();
    cd_.play();
    QThread::msleep(600);
    cd_.stop();
    QThread::msleep(100);
    const auto out = fixtures::readDiskAudio(diskAudioPath);
    ASSERT_GT(out.size(), before + 2 * 4410);

    // Find the first frame of track 2 and compare a tenth of a second from there.
    auto begin = out.begin() + std::ptrdiff_t(before);
    const std::int16_t first[] = {fixtures::discSample(2, 0), std::int16_t(-fixtures::discSample(2, 0)),
                                  fixtures::discSample(2, 1), std::int16_t(-fixtures::discSample(2, 1))};
    auto at = std::search(begin, out.end(), std::begin(first), std::end(first));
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
    int waited = 0;
    while (cd_.mode() == MediaMode::Playing && waited < 4000) {
        QThread::msleep(50);
        waited += 50;
    }
    EXPECT_EQ(cd_.mode(), MediaMode::Stopped);
    EXPECT_EQ(cd_.positionSectors(), cd_.lengthSectors());
    cd_.play();
    EXPECT_EQ(cd_.position().track, 1);
    cd_.stop();
}

TEST_F(CdDeviceTest, RemovedImageReadsAsNoDisc)
{
    QFile::remove(cue_);
    EXPECT_FALSE(cd_.mediaPresent());
    EXPECT_EQ(cd_.trackCount(), 0);
}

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
    QFile::copy(dir_.filePath(QStringLiteral("disc.bin")), dir_.filePath(QStringLiteral("bad/disc.bin")));
    for (const char* sheet : tracks) {
        fixtures::writeFile(bad, QByteArray("FILE \"disc.bin\" BINARY\n") + sheet);
        try {
            cd_.open(bad);
            ADD_FAILURE() << "opened: " << sheet;
        } catch (const platform::AppError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("キューシート \"%1\" のトラックの時間がCDの長さ（100分）を超えています。").arg(bad));
        }
        EXPECT_FALSE(cd_.isOpen()) << sheet;
        EXPECT_FALSE(cd_.mediaPresent()) << sheet;
    }
    // The good image still opens in the same player.
    ASSERT_TRUE(cd_.open(cue_));
    EXPECT_EQ(cd_.trackCount(), 3);
}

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
    EXPECT_EQ(platform::packTmsf({3, 2, 5, 40}), 0x28050203u);
}

}
