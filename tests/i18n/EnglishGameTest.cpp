#include "tests/game/FullScreenTest.h"

#include "console/TN_FrmSystem1.h"
#include "platform/core/DefaultData.h"
#include "platform/widgets/PictureBox.h"
#include "platform/core/Language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QTranslator>

namespace {

const char* const kContext = "TN_FrmSystem1";

// The widest a caption drawn at `x` may run before it meets what stands to its right.
struct Drawn {
    const char* source;
    int x;
    int right;
};

} // namespace

// The game built in English, in a window and in full screen: every caption
// fits its control at the game's fonts, as the control is placed.
class EnglishFits : public Controls {
protected:
    void SetUp() override
    {
        platform::setLanguage(platform::Language::English);
        ASSERT_TRUE(english.load(QStringLiteral("tavrelon_en"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&english);
        Controls::SetUp();
    }
    void TearDown() override
    {
        Controls::TearDown();
        QCoreApplication::removeTranslator(&english);
        platform::setLanguage(platform::Language::Japanese);
    }

    // What a button needs to show its caption whole: a push button its text
    // within its frame and margins (the style's wish for a wider button aside),
    // a check or radio button its mark and text.
    static int captionWidth(QAbstractButton* b)
    {
        if (!qobject_cast<QPushButton*>(b))
            return b->sizeHint().width();
        QString text = b->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const int sides = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
            + b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return b->fontMetrics().horizontalAdvance(text) + 2 * sides;
    }

    // Every captioned button and frame of `window` shows its caption whole.
    static void expectCaptionsFit(QWidget* window)
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            auto* tool = qobject_cast<QToolButton*>(b);
            // Words only: the file button's "..." is the same in every language.
            static const QRegularExpression word(QStringLiteral("\\p{L}"));
            if (!b->text().contains(word) || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            EXPECT_LE(captionWidth(b), b->width()) << b->text().toStdString() << " is cut";
        }
        for (QGroupBox* g : window->findChildren<QGroupBox*>())
            EXPECT_LE(g->minimumSizeHint().width(), g->width()) << g->title().toStdString() << " is cut";
    }

    QTranslator english;
};

TEST_P(EnglishFits, TheMenuBarHoldsEveryItemOnOneLine)
{
    ASSERT_EQ(game->N_MenEnd1->text(), QStringLiteral("E&xit")) << "the game is not in English";
    // In full screen the bar shows on the strip where the pointer reaches the top.
    if (stage())
        game->N_LabFull1MouseMove();
    QMenuBar* bar = stage() ? stageMenu() : game->menuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    QCoreApplication::processEvents();
    const QList<QAction*> items = bar->actions();
    ASSERT_FALSE(items.isEmpty());
    const QRect first = bar->actionGeometry(items.first());
    for (QAction* item : items) {
        const QRect place = bar->actionGeometry(item);
        EXPECT_FALSE(place.isEmpty()) << item->text().toStdString() << " has no place";
        EXPECT_TRUE(bar->rect().contains(place)) << item->text().toStdString() << " runs off the bar";
        EXPECT_EQ(place.top(), first.top()) << item->text().toStdString() << " wrapped";
    }
}

TEST_P(EnglishFits, TheConsolesCaptionsFit)
{
    N_FrmSystem1->show();
    for (auto page : {&TN_FrmSystem1::N_ButTab3Click, &TN_FrmSystem1::N_ButTab4Click, &TN_FrmSystem1::N_ButTab2Click}) {
        (N_FrmSystem1->*page)();
        expectCaptionsFit(N_FrmSystem1);
    }
    EXPECT_EQ(N_FrmSystem1->N_ButTab1->text(), QStringLiteral("E&xit")) << "the console is not in English";

    // The information page draws its headings on its picture, left of the
    // values, which start at the labels' left edge.
    const int valuesLeft = N_FrmSystem1->N_LabInformation1->x() - N_FrmSystem1->N_ImaInformation2->x();
    const int pageWidth = N_FrmSystem1->N_ImaInformation2->width();
    const Drawn captions[] = {
        {"画面解像度 :", 5, valuesLeft},
        {"表示色 :", 5, valuesLeft},
        {"コンピュータ名:", 5, valuesLeft},
        {"プロセッサタイプ:", 5, valuesLeft},
        {"物理ﾒﾓﾘ:", 5, valuesLeft},
        {"ｼｽﾃﾑ情報", 5, pageWidth},
        {"VOROVIREVODEZは正常に動作しています_", 5, pageWidth},
    };
    // The page's pictures draw in the application's font at 9 points of 96 dpi.
    QFont pageFont = QApplication::font();
    pageFont.setPixelSize(12);
    const QFontMetrics drawn(pageFont);
    for (const Drawn& d : captions) {
        const QString text = QCoreApplication::translate(kContext, d.source);
        EXPECT_NE(text, QString::fromUtf8(d.source)) << d.source << " has no English";
        EXPECT_LE(d.x + drawn.horizontalAdvance(text), d.right) << text.toStdString() << " runs into the values";
    }

    // The music page's headings, over the track list and the file box.
    const QFontMetrics window(N_FrmSystem1->font());
    for (const char* heading : {"再生するトラック", "MIDIファイルの場所"}) {
        const QString text = QCoreApplication::translate(kContext, heading);
        EXPECT_LE(window.horizontalAdvance(text), N_FrmSystem1->N_ComBgm1->width()) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shown, EnglishFits, ::testing::Values(Shown::Windowed, Shown::Switched, Shown::Scaled),
                         shownName);

// In English, F1 opens the English help page from the data directory's "en"
// folder; in Japanese the page as written.
TEST_F(FullScreen, HelpOpensThePageInThePlayersLanguage)
{
    ASSERT_TRUE(QDir(dataPath(QString())).mkdir(QStringLiteral("en")));
    QFile english(dataPath(QStringLiteral("en/Help1.html")));
    ASSERT_TRUE(english.open(QIODevice::WriteOnly) && english.write("<html>Help</html>") > 0);
    english.close();
    platform::setDataDirectories(QDir::currentPath(), QString());
    const struct {
        platform::Language language;
        QString page;
    } cases[] = {
        {platform::Language::English, QStringLiteral("en/Help1.html")},
        {platform::Language::Japanese, QStringLiteral("Help1.html")},
    };
    for (const auto& c : cases) {
        platform::setLanguage(c.language);
        documents->opened.clear();
        press(Qt::Key_F1);
        ASSERT_EQ(documents->opened.size(), 1);
        EXPECT_EQ(QFileInfo(documents->opened.first()).canonicalFilePath(),
                  QFileInfo(dataPath(c.page)).canonicalFilePath());
    }
    platform::setLanguage(platform::Language::Japanese);
    platform::setDataDirectories(QStringLiteral("/nonexistent"), QString());
}
