#include "tests/game/GameTest.h"

#include <QAction>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

// Every fixed text drawn into a fixed-size picture or label fits it: no
// letter or digit is cut at an edge.

namespace {

// Where the pixels of `drawn` differ from `blank`.
QRect inkBounds(const QImage& drawn, const QImage& blank)
{
    QRect ink;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != blank.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A surface grown to `size`, as setSize grows it: black beyond the old picture.
QImage grown(const QImage& picture, QSize size)
{
    platform::Surface s;
    s.setImage(picture);
    s.setSize(size.width(), size.height());
    return s.image();
}

constexpr QSize kRoom(600, 600); // more than any of these texts needs

// The ink of a caption drawn as the label draws it, but with room around
// the label instead of clipping at its edges; in the label's coordinates.
QRect labelInk(const platform::Label* label, const QString& text)
{
    QImage canvas(kRoom, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    const QImage blank = canvas;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    const QPoint at(200, 200);
    QPainter p(&canvas);
    p.setFont(label->font());
    label->style()->drawItemText(&p, QRect(at, label->size()), int(label->alignment()), palette, true, text,
                                 QPalette::WindowText);
    p.end();
    return inkBounds(canvas, blank).translated(-at);
}

} // namespace

TEST_F(Game, DangerFitsItsPanel)
{
    platform::Surface& panel = game->N_ImaEffect1;
    const QSize size = panel.size();
    game->N_TimEffect1Timer(); // the panel's bitmap, drawn once at its own size
    panel.setSize(kRoom.width(), kRoom.height());
    platform::Surface empty = panel;
    empty.setBrushColor(QColor(68, 68, 84));
    empty.fillRect(0, 0, size.width(), size.height());
    const QImage blank = empty.image();
    game->N_IntPulse1 = 225;
    game->N_TimEffect1Timer();
    const QRect ink = inkBounds(panel.image(), blank);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(ink)) << ink.right() << "," << ink.bottom();
}

TEST_F(Game, StopAndCongratulationsFitTheBoard)
{
    platform::Surface& board = game->N_ImaMain1->picture();
    const QSize size = board.size();
    const QImage blank = grown(game->N_ImaWork2.image(), kRoom);

    startRound();
    board.setSize(kRoom.width(), kRoom.height());
    game->FormKeyDown(32);
    ASSERT_EQ(game->N_FlgPause1, 1);
    QRect ink = inkBounds(board.image(), blank);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(ink)) << "STOP " << ink.right() << "," << ink.bottom();

    game->N_MenNew1Click();
    game->N_LabStage1->setText("4");
    winRound();
    board.setSize(kRoom.width(), kRoom.height());
    game->N_ImaMain1Click();
    ASSERT_EQ(game->N_LabStage1->text(), "0");
    ink = inkBounds(board.image(), blank);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(ink)) << "Congratulations! " << ink.right() << "," << ink.bottom();
}

TEST_F(Game, DigitsAndHeadingsFitTheirLabels)
{
    const struct {
        platform::Label* label;
        const char* text;
    } cases[] = {
        {game->N_LabTimer1, "000"},  {game->N_LabTimer1, "300"},    {game->N_LabTimer1, "288"},
        {game->N_LabScore1, "888888"}, {game->N_LabScore8, "888888"}, {game->N_LabStage1, "4"},
        {game->N_LabScore2, "TIME"}, {game->N_LabScore3, "LIFE"},   {game->N_LabScore5, "30000"},
        {game->N_LabScore6, "30000"}, {game->N_LabScore7, "60000"},
    };
    for (const auto& c : cases) {
        const QRect ink = labelInk(c.label, QString::fromLatin1(c.text));
        EXPECT_TRUE(QRect(QPoint(0, 0), c.label->size()).contains(ink))
            << c.text << ": ink " << ink.left() << ".." << ink.right() << " x " << ink.top() << ".." << ink.bottom()
            << " in " << c.label->width() << " x " << c.label->height();
    }
}

// The clock's digits read as a clock's: the zero is a plain oval, so it has no
// ink at its centre where a slashed or dotted zero has.
TEST_F(Game, ZeroIsPlainInTheDigitLabels)
{
    for (platform::Label* label : {game->N_LabTimer1, game->N_LabScore5, game->N_LabScore1, game->N_LabStage1}) {
        QImage zero(100, 100, QImage::Format_RGB32);
        zero.fill(Qt::black);
        QPainter p(&zero);
        p.setFont(label->font());
        p.setPen(Qt::white);
        const QRect ink = QFontMetrics(label->font()).tightBoundingRect(QStringLiteral("0")).translated(10, 80);
        p.drawText(10, 80, QStringLiteral("0"));
        p.end();
        EXPECT_LT(qGray(zero.pixel(ink.center())), 64) << label->font().family().toStdString();
    }
}
