/*
 * Checks the small debug window, which writes the clock, the gauge and the 36 table values as
 * text, and the menu command that turns it on. The expected view is drawn onto a second surface
 * and compared as a whole picture, so a stray or shifted text fails too. The drawing changes when
 * the debug timer's handler runs, so a test must call it after altering the table or the counters.
 * The command's check mark also decides how long a round's clock and shuffle are.
 */
#include "tests/game/GameTest.h"

#include "presentation/TN_FrmDebug1.h"
#include "rules/Shuffle.h"

#include <QAction>

namespace {

class DebugView : public Game {
protected:
    QImage drawn() const { return N_FrmDebug1->N_ImaDebug1->picture().image(); }

    // The view as it should read: white texts on black at their places.
    static QImage expected(const std::vector<std::pair<QPoint, QString>>& texts)
    {
        // Drawing with the same Surface calls keeps the comparison independent of which font the
        // machine supplies.
        platform::Surface s(199, 432);
        s.setBrushColor(Qt::black);
        s.fillRect(0, 0, 199, 432);
        s.setBrushClear();
        s.setFontPointSize(9);
        s.setFontColor(Qt::white);
        for (const auto& [at, text] : texts)
            s.textOut(at.x(), at.y(), text);
        return s.image();
    }
};

} // namespace

TEST_F(DebugView, WindowIsTheSmallPictureCentred)
{
    EXPECT_EQ(N_FrmDebug1->windowTitle(), QStringLiteral("DebugMode"));
    EXPECT_EQ(N_FrmDebug1->size(), QSize(199, 432));
    EXPECT_EQ(N_FrmDebug1->N_ImaDebug1->geometry(), QRect(0, 0, 199, 432));
    EXPECT_FALSE(N_FrmDebug1->isVisible());
    EXPECT_FALSE(game->N_MenDebug1->isEnabled());
    EXPECT_EQ(game->N_TimDebug1->interval(), 100);
    EXPECT_FALSE(game->N_TimDebug1->enabled());
}

TEST_F(DebugView, DrawsTheTableWithValuesAtTheirPlaces)
{
    solveTable();
    game->N_IntTime1 = -3;
    game->N_IntGauge1 = 412;
    game->N_TimDebug1Timer();
    std::vector<std::pair<QPoint, QString>> texts = {
        {{5, 3}, "Time limit"}, {{105, 3}, "-3"}, {{5, 23}, "Life1"}, {{105, 23}, "412"}, {{5, 33}, "Life2"}};
    // Rows are ten pixels apart: cell 0 stands at 53 and cell 35 at 403, inside the height of 432.
    for (int i = 0; i < 36; ++i)
        texts.push_back({{5, 53 + 10 * i}, QString::number(i + 1)});
    EXPECT_EQ(drawn(), expected(texts)) << "a solved board reads 1 to 36 from top to bottom";

    // Without its minus sign the clock would read differently.
    texts[1].second = "3";
    EXPECT_NE(drawn(), expected(texts));

    // A swapped pair shows at the two cells' rows.
    std::swap(game->N_TblCell1[0], game->N_TblCell1[35]);
    game->N_TimDebug1Timer();
    texts[1].second = "-3";
    // Five texts come before the cells, so cell i is entry 5 + i: cells 0 and 35 are entries 5 and
    // 40.
    texts[5].second = "36";
    texts[40].second = "1";
    EXPECT_EQ(drawn(), expected(texts));
}

TEST_F(DebugView, MenuCommandSwitchesTheViewAndItsTimer)
{
    game->N_MenDebug1->setEnabled(true);
    game->N_MenDebug1->trigger();
    EXPECT_TRUE(game->N_MenDebug1->isChecked());
    EXPECT_TRUE(game->N_TimDebug1->enabled());
    EXPECT_TRUE(N_FrmDebug1->isVisible());

    // Its own close button hides it; debug mode stays on.
    N_FrmDebug1->close();
    EXPECT_FALSE(N_FrmDebug1->isVisible());
    EXPECT_TRUE(game->N_TimDebug1->enabled());
    EXPECT_TRUE(game->N_MenDebug1->isChecked());

    // The window is already hidden here; the check mark, not the window, decides that this turns
    // debug mode off.
    game->N_MenDebug1->trigger();
    EXPECT_FALSE(game->N_MenDebug1->isChecked());
    EXPECT_FALSE(game->N_TimDebug1->enabled());
    EXPECT_FALSE(N_FrmDebug1->isVisible());
}

TEST_F(DebugView, CheckMarkMakesRoundsShort)
{
    const struct {
        bool debug;
        int clock;
        size_t swaps;
    } cases[] = {{false, 300, board::kShuffleFull.size()}, {true, 120, board::kShuffleShort.size()}};
    for (const auto& c : cases) {
        game->N_MenDebug1->setChecked(c.debug);
        // Ends the round left by the previous case, so that the click below starts a new one with
        // the current check mark.
        game->N_MenNew1Click();
        game->N_ImaMain1Click();
        EXPECT_EQ(game->N_IntTime1, c.clock);
        size_t ticks = 0;
        // The bound keeps a timer that never stops from hanging the test. A shuffle of more than
        // 100 swaps would need a higher one.
        while (game->N_TimEffect2->enabled() && ticks < 100) {
            game->N_TimEffect2->fire();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.swaps) << (c.debug ? "short shuffle" : "full shuffle");
    }
}
