#include "main/TN_FrmMain1.h"
#include "platform/display/DisplayMode.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/RecordingDisplayMode.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// The edit screen played from the keyboard: the box the keyboard comes to
// shows the picture it will write, as resting the pointer on it does, in a
// window and in full screen.

namespace {

class EditBoxKeys : public GameFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        platform::setDisplayMode(std::make_unique<RecordingDisplayMode>());
        GameFixture::SetUp();
        startGame();
        game->show();
        if (GetParam())
            type(Qt::Key_F2);
        type(Qt::Key_F4);
        shownPicture = game->findChild<QLabel*>("boxPicture");
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::setDisplayMode(platform::makeFixedDisplayMode());
    }
    void type(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QApplication::setActiveWindow(game);
        QTest::keyClick(game->windowHandle(), k, modifiers);
    }
    // The picture shown, once its decode is done.
    QImage arrived() const
    {
        if (!QTest::qWaitFor([&] { return !shownPicture->pixmap().isNull(); }, 5000))
            return {};
        return shownPicture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage stored(const char* name) const { return QImage(dataPath(name)).convertToFormat(QImage::Format_RGB32); }

    QLabel* shownPicture = nullptr;
};

} // namespace

TEST_P(EditBoxKeys, TheBoxTheKeyboardComesToShowsItsPicture)
{
    ASSERT_NE(shownPicture, nullptr);
    ASSERT_TRUE(game->Edit[0]->hasFocus());
    EXPECT_TRUE(game->Edit[0]->hasSelectedText()) << "the first box ready to be typed over";
    // Opening the screen puts no picture over it: on a 640×480 screen it would
    // cover the first row's 参照 before the player has moved at all.
    EXPECT_FALSE(shownPicture->isVisible()) << "a picture as the screen opens";
    type(Qt::Key_Tab); // the row's 参照
    ASSERT_TRUE(game->N_LabButton[1]->hasFocus());
    EXPECT_FALSE(shownPicture->isVisible());

    type(Qt::Key_Tab);
    ASSERT_TRUE(game->Edit[1]->hasFocus());
    EXPECT_TRUE(shownPicture->isVisible());
    EXPECT_LT(meanDifference(arrived(), stored("005.bmp")), 1.0) << "the picture Edit2 writes as 005.bmp";
    // Beside the row, not over the box being typed in.
    const QRect box(game->Edit[1]->mapToGlobal(QPoint(0, 0)), game->Edit[1]->size());
    EXPECT_FALSE(shownPicture->geometry().intersects(box)) << "over the box";

    // Typed over: the picture of the name now in the box.
    game->Edit[1]->setText(dataPath("003.bmp"));
    EXPECT_LT(meanDifference(arrived(), stored("003.bmp")), 1.0);

    type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(shownPicture->isVisible()) << "the keyboard left the box";
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(game->Edit[0]->hasFocus());
    EXPECT_TRUE(shownPicture->isVisible());
    EXPECT_LT(meanDifference(arrived(), stored("001.bmp")), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Display, EditBoxKeys, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FullScreen" : "Windowed"); });
