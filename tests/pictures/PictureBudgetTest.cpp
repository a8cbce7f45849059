#include "platform/core/DecodeCancelled.h"
#include "platform/pictures/PictureBudget.h"
#include "platform/pictures/PictureReader.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/PictureFiles.h"

#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <stop_token>
#include <thread>
#include <vector>

using platform::PictureBudget;

namespace {

// Waits (guarded against a hang) until `count` decodes wait on the budget.
bool waitersReach(const PictureBudget& budget, int count)
{
    for (int i = 0; i < 100000; ++i) {
        if (budget.waiting() == count)
            return true;
        std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

} // namespace

// A piece that does not fit beside the one held waits for it, and one behind
// it waits its turn even where it would fit: first come first served.
TEST(PictureBudget, APieceWaitsUntilItFitsInTurn)
{
    PictureBudget budget(100);
    auto first = std::make_unique<PictureBudget::Grant>(budget.take(70));
    auto large = std::async(std::launch::async, [&] { return budget.take(60); });
    ASSERT_TRUE(waitersReach(budget, 1));
    auto small = std::async(std::launch::async, [&] { return budget.take(20); });
    ASSERT_TRUE(waitersReach(budget, 2));
    EXPECT_EQ(budget.inUse(), 70);
    first.reset();
    {
        const PictureBudget::Grant second = large.get(), third = small.get();
        EXPECT_EQ(budget.inUse(), 80);
    }
    EXPECT_EQ(budget.inUse(), 0);
    EXPECT_EQ(budget.highWater(), 80);
}

TEST(PictureBudget, AWaitingDecodeCanBeCancelled)
{
    PictureBudget budget(100);
    const PictureBudget::Grant held = budget.take(100);
    std::stop_source stop;
    auto waiting = std::async(std::launch::async, [&] { return budget.take(10, stop.get_token()); });
    ASSERT_TRUE(waitersReach(budget, 1));
    stop.request_stop();
    EXPECT_THROW(waiting.get(), platform::DecodeCancelled);
    EXPECT_EQ(budget.waiting(), 0);
    EXPECT_EQ(budget.inUse(), 100);
}

// Several progressive photos, each needing more than half the budget, read at
// once as the picture-set writer reads them: together they never hold more
// than the budget, and each still gets its turn (these files then fail for
// want of data, not for memory).
TEST(PictureBudget, ConcurrentDecodesStayWithinIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progressive.jpg"));
    // 8192×8192 at 4:2:0: 192 MB of coefficients.
    writeBytes(path, withDeclaredSize(jpegBytes(photoLike(64, 64, 1), JpegForm{JpegForm::Ycc, true, true, false}),
                                      QSize(8192, 8192)));
    PictureBudget& budget = PictureBudget::shared();
    budget.resetHighWater();
    std::vector<std::future<QString>> reads;
    for (int i = 0; i < 6; ++i)
        reads.push_back(std::async(std::launch::async, [&] {
            return messageOf([&] { platform::readStagePicture(path, framing::largestCentred(QSize(8192, 8192))); });
        }));
    for (auto& read : reads) {
        const QString error = read.get();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("メモリ"))) << error.toStdString();
    }
    EXPECT_GE(budget.highWater(), 192LL << 20);
    EXPECT_LE(budget.highWater(), platform::PictureBudgetBytes);
    EXPECT_EQ(budget.inUse(), 0);
}

// A stop asked for ends every kind of read with DecodeCancelled.
TEST(PictureBudget, AStopRequestedEndsTheDecode)
{
    QTemporaryDir dir;
    const QImage picture = photoLike(700, 500, 2);
    const QString jpeg = dir.filePath(QStringLiteral("p.jpg")), bmp = dir.filePath(QStringLiteral("p.bmp"));
    writeBytes(jpeg, jpegBytes(picture));
    writeBytes(bmp, bmpBytes(picture));
    std::stop_source stop;
    stop.request_stop();
    for (const QString& path : {jpeg, bmp}) {
        EXPECT_THROW(platform::readPicturePreview(path, QSize(200, 200), stop.get_token()), platform::DecodeCancelled);
        EXPECT_THROW(platform::readStagePicture(path, {}, 324, stop.get_token()), platform::DecodeCancelled);
        EXPECT_THROW(platform::readStagePicture(path, framing::largestCentred(picture.size()), 324, stop.get_token()),
                     platform::DecodeCancelled);
        EXPECT_EQ(PictureBudget::shared().inUse(), 0);
    }
}
