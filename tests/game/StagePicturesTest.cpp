/*
 * Checks which pictures a stage change copies to Graphic0.bmp to Graphic2.bmp on disk and to the
 * N_ImaWork images in memory, and what remains when a file is missing, undecodable or unwritable.
 * The failure tests first damage the data folder, then call a handler inside platform::guard, so
 * that its error arrives as an entry in dialogs->shown. They compare files, images and labels
 * afterwards to see that a failed change left the earlier state whole.
 */
#include "tests/game/GameTest.h"

#include "platform/core/Guard.h"
#include "tests/support/Bitmap32.h"
#include "tests/support/PictureFiles.h"

#include <QDir>
#include <QFile>

TEST_F(Game, Stage3PicturesGoThroughTheWorkingCopies)
{
    game->N_LabStage1->setText("3");
    game->LoadStagePictures();
    // Stage n takes pictures n, n + 4 and n + 8, so stage 3 gives 3, 7 and 11.
    const char* expected[][2] = {{"Graphic0.bmp", "003.bmp"}, {"Graphic1.bmp", "007.bmp"}, {"Graphic2.bmp", "011.bmp"}};
    for (const auto& e : expected)
        EXPECT_EQ(picture(e[0]), picture(e[1])) << e[0];
    EXPECT_EQ(game->N_ImaWork3.image(), picture("003.bmp"));
    EXPECT_EQ(game->N_ImaWork7.image(), picture("007.bmp"));
    EXPECT_EQ(game->N_ImaWork10.image(), picture("011.bmp"));
    EXPECT_EQ(game->N_ImaWork1.image(), picture("Window1.bmp"));
}

TEST_F(Game, MissingRevealPictureChangesNothingAndNamesTheFile)
{
    ASSERT_TRUE(QFile::remove(dataPath("010.bmp")));
    // Only the label is set and nothing is loaded, so the missing 010.bmp is not asked for until
    // the step back from 3.
    game->N_LabStage1->setText("2");
    platform::guard([this] { game->N_MenNext1Click(); }); // 2 → 3 reads 011.bmp: fine
    ASSERT_TRUE(dialogs->shown.isEmpty());
    // A known score, so that a change made before the load fails would show below.
    game->N_IntScore1 = 300;
    platform::guard([this] { game->R1Click(); }); // 3 → 2 needs 010.bmp
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].startsWith("error: ")) << dialogs->shown[0].toStdString();
    EXPECT_TRUE(dialogs->shown[0].contains("010.bmp")) << dialogs->shown[0].toStdString();
    EXPECT_EQ(game->N_LabStage1->text(), "3");
    EXPECT_EQ(game->N_IntScore1, 300);
    EXPECT_EQ(picture("Graphic0.bmp"), picture("003.bmp"));
    EXPECT_EQ(picture("Graphic1.bmp"), picture("007.bmp"));
    EXPECT_EQ(picture("Graphic2.bmp"), picture("011.bmp"));
    EXPECT_EQ(game->N_ImaWork3.image(), picture("003.bmp"));
    EXPECT_EQ(game->N_ImaWork10.image(), picture("011.bmp"));

    // New game recovers: stage 1 loads without working copies.
    dialogs->shown.clear();
    platform::guard([this] { game->N_MenNew1Click(); });
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(game->N_ImaWork3.image(), picture("001.bmp"));
    EXPECT_EQ(game->N_FlgRound1, 0);
}

TEST_F(Game, MissingDefaultPictureFailsEveryStageChange)
{
    ASSERT_TRUE(QFile::remove(dataPath("OrvanelCutterB2.bmp")));
    platform::guard([this] { game->N_MenNext1Click(); });
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains("OrvanelCutterB2.bmp"));
    // Stage 1 has no working copies, so a file here could only come from the failed change.
    EXPECT_FALSE(QFile::exists(dataPath("Graphic0.bmp")));
}

TEST_F(Game, UndecodableLifePictureEndsTheRoundStartUntilANewGame)
{
    {
        // The inner scope closes the file, which flushes the bytes before the game reads them.
        QFile life(dataPath("Life.bmp"));
        ASSERT_TRUE(life.open(QIODevice::WriteOnly | QIODevice::Truncate));
        life.write("not a bitmap");
    }
    platform::guard([this] { game->N_ImaMain1Click(); });
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains("Life.bmp"));
    EXPECT_FALSE(game->N_TimEffect2->enabled());
    platform::guard([this] { game->N_ImaMain1Click(); });
    // The list was not cleared, so a size still at 1 means the second click raised no new error.
    EXPECT_EQ(dialogs->shown.size(), 1) << "the board stays locked";
    platform::guard([this] { game->N_MenNew1Click(); });
    EXPECT_EQ(game->N_FlgRound1, 0);
}

TEST_F(Game, UnwritableWorkingCopyIsReportedOnStageChange)
{
    // A directory in the way cannot be written over, whoever runs the test.
    ASSERT_TRUE(QDir(dir->path()).mkdir("Graphic1.bmp"));
    const QString stage = game->N_LabStage1->text();
    platform::guard([this] { game->N_MenNext1Click(); });
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains("Graphic1.bmp")) << dialogs->shown[0].toStdString();
    EXPECT_FALSE(QFile::exists(dataPath("Graphic0.bmp"))) << "the working copies go in together";
    EXPECT_EQ(game->N_LabStage1->text(), stage);
    EXPECT_EQ(game->N_ImaWork3.image(), picture("001.bmp"));
}

// The working copies are saves of the pictures they copy: a 32-bit picture
// gives a 32-bit copy, the shipped 24-bit ones give 24-bit copies.
TEST_F(Game, WorkingCopiesKeepThePixelFormatOfTheirPictures)
{
    // The same pixels, rewritten at 32 bits. At stage 2 this picture feeds Graphic1.bmp, while
    // Graphic0.bmp comes from a 24-bit one, so one load shows both depths.
    writeBytes(dataPath("006.bmp"), bmp32Bytes(picture("006.bmp")));
    game->N_LabStage1->setText("2");
    game->LoadStagePictures();
    EXPECT_EQ(bmpBitsPerPixel(readBytes(dataPath("Graphic0.bmp"))), 24);
    EXPECT_EQ(bmpBitsPerPixel(readBytes(dataPath("Graphic1.bmp"))), 32);
    EXPECT_EQ(picture("Graphic1.bmp"), picture("006.bmp"));
    EXPECT_EQ(game->N_ImaWork7.image(), picture("006.bmp"));
}
