#include "main/TN_FrmMain1.h"
#include "platform/pictures/PictureBudget.h"
#include "platform/pictures/PictureReader.h"
#include "rules/DataFiles.h"
#include "tests/support/AllocationPeak.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <gtest/gtest.h>

using platform::PictureBudget;

namespace {

class PlayersPicture : public GameFixture {};

} // namespace

// The player's own 8000×8000 progressive Window2.jpg (libjpeg holds all its
// 192 MB of coefficients, whatever part is read) starts the game within the
// picture budget: only the 640×480 the window shows of it is kept, and the
// budget counted everything the start held for it.
TEST_F(PlayersPicture, AHugeWindowBackgroundStartsTheGameWithinTheBudget)
{
    const QSize size(8000, 8000);
    const PhotoRows photo(size);
    writeJpegRows(dataPath(files::kGameScreen), size, photo, 90, true);
    const QImage corner = readCorner(dataPath(files::kGameScreen), QSize(640, 480));

    PictureBudget& budget = PictureBudget::shared();
    budget.resetHighWater();
    std::int64_t peak = 0;
    {
        const MemoryLimit limit(platform::PictureBudgetBytes + (96 << 20));
        const AllocationPeak held;
        startGame();
        peak = held.bytes();
    }
    EXPECT_EQ(dialogs->shown, QStringList()) << dialogs->shown.join('|').toStdString();
    EXPECT_EQ(game->N_ImaMain2->picture().size(), QSize(640, 480));
    EXPECT_EQ(game->N_ImaMain2->picture().image().convertToFormat(QImage::Format_RGB32),
              corner.convertToFormat(QImage::Format_RGB32));
    EXPECT_GT(budget.highWater(), 8000LL * 8000 * 3) << "the coefficients were not counted";
    EXPECT_LE(budget.highWater(), platform::PictureBudgetBytes);
    // The window itself, its other pictures and Qt's own take a few MB.
    EXPECT_LT(peak, budget.highWater() + (32 << 20)) << "held " << peak / (1 << 20) << " MB";
}

// One whose coefficients alone would take more than the whole budget (full
// colour, 384 MB) is refused by name before anything is decoded; the game
// starts as it does with a broken picture, saying which.
TEST_F(PlayersPicture, AWindowBackgroundBeyondTheBudgetIsRefusedByName)
{
    writeBytes(dataPath(files::kGameScreen),
               withDeclaredSize(jpegBytes(photoLike(64, 64, 3), JpegForm{.progressive = true, .fullColour = true}),
                                QSize(8000, 8000)));
    startGame();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].startsWith(QStringLiteral("error: ") + files::kGameScreen + ": "))
        << dialogs->shown[0].toStdString();
    EXPECT_TRUE(dialogs->shown[0].contains(QStringLiteral("画像に使えるのは 256 MB までです")))
        << dialogs->shown[0].toStdString();
}

// A picture read on the window's thread never waits for decodes elsewhere:
// while they hold the budget it is refused at once, saying why; once they end
// it reads.
TEST_F(PlayersPicture, TheWindowsThreadNeverWaitsForTheBudget)
{
    startGame();
    PictureBudget& budget = PictureBudget::shared();
    {
        const PictureBudget::Grant elsewhere = budget.take(budget.total());
        const QString error = messageOf([&] { platform::readDataPicture(dataPath(QStringLiteral("001.bmp"))); });
        EXPECT_TRUE(error.startsWith(dataPath(QStringLiteral("001.bmp")))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("ほかの画像の展開に使われています"))) << error.toStdString();
    }
    EXPECT_EQ(messageOf([&] { platform::readDataPicture(dataPath(QStringLiteral("001.bmp"))); }), QString());
}
