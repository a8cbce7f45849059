#include "console/TN_FrmSystem1.h"
#include "main/TN_FrmMain1.h"
#include "tests/support/GameFixture.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>

// Every data file the game reads on the way through a start, a round, a stage
// change, the console and a quit, missing and then cut to half in turn: each
// gives an error box that names the file, and the game goes on to a clean quit.
// The real program goes the same way end to end for two of these files.

namespace {

// Where each file is read: start-up, the round's first click, the stage change.
const char* const kFiles[] = {
    "SeveData.wqr", "Window1.bmp", "StageClear.jpg", "Window2.jpg", "Window3.jpg", "Window4.jpg",
    "GameOver.bmp", "Face1.bmp",   "001.bmp",        "005.bmp",     "009.bmp",     "Life.bmp",
    "Tavrelon01.mid", "OrvanelCutterB2.bmp", "002.bmp", "006.bmp", "010.bmp",
};

enum class Fault { Missing, Half };

class Faults : public GameFixture, public testing::WithParamInterface<std::tuple<const char*, Fault>> {
protected:
    void apply(const QString& name, Fault fault)
    {
        QFile file(dataPath(name));
        if (fault == Fault::Missing) {
            ASSERT_TRUE(file.remove());
        } else {
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.resize(file.size() / 2));
        }
    }

    // Start, a round by a click on the board, the next stage and the console
    // from the menu, and a quit answered Yes: the errors shown on the way.
    QStringList playThrough()
    {
        startGame();
        game->show();
        QTest::mouseClick(game->N_ImaMain1, Qt::LeftButton);
        for (int ticks = 0; game->N_TimEffect2->enabled() && ticks < 100; ++ticks)
            game->N_TimEffect2->fire();
        game->N_MenNext1->trigger();
        game->N_MenTool1->trigger();
        EXPECT_TRUE(N_FrmSystem1->isVisible()) << "the console never appeared";
        dialogs->answers = {true};
        EXPECT_TRUE(game->close()) << "no clean quit";
        QStringList errors;
        for (const QString& shown : dialogs->shown)
            if (shown.startsWith(QStringLiteral("error: ")))
                errors << shown;
        return errors;
    }
};

TEST_F(Faults, WithEveryFileWholeNoErrorIsShown) { EXPECT_EQ(playThrough(), QStringList()); }

TEST_P(Faults, TheFileIsNamedAndTheGameGoesOn)
{
    const QString name = QString::fromLatin1(std::get<0>(GetParam()));
    apply(name, std::get<1>(GetParam()));
    const QStringList errors = playThrough();
    EXPECT_FALSE(errors.isEmpty()) << "no error box";
    for (const QString& text : errors)
        EXPECT_TRUE(text.contains(name)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryFile, Faults,
                         testing::Combine(testing::ValuesIn(kFiles), testing::Values(Fault::Missing, Fault::Half)),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(std::get<0>(info.param)).replace('.', '_');
                             return (name + (std::get<1>(info.param) == Fault::Missing ? "_missing" : "_half"))
                                 .toStdString();
                         });

} // namespace
