#include "tests/game/FullScreenTest.h"

#include "console/TN_FrmSystem1.h"
#include "platform/PictureBox.h"
#include "platform/system/Language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenu>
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

    // Every captioned button and frame of `window` shows its caption whole.
    static void expectCaptionsFit(QWidget* window)
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            auto* tool = qobject_cast<QToolButton*>(b);
            if (b->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString() << " is cut";
        }
        for (QGroupBox* g : window->findChildren<QGroupBox*>())
            EXPECT_LE(g->minimumSizeHint().width(), g->width()) << g->title().toStdString() << " is cut";
    }

    QTranslator english;
};

TEST_P(EnglishFits, TheMenuBarHoldsEveryItemOnOneLine)
{
    ASSERT_EQ(game->N_MenEnd1->text(), QStringLiteral("E&xit")) << "the game is not in English";
    QMenuBar* bar = stage() ? stageMenu() : game->menuBar();
    ASSERT_NE(bar, nullptr);
    bar->show();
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
