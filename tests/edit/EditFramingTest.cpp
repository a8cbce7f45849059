#include "main/TN_FrmMain1.h"
#include "platform/pictures/Downscale.h"
#include "tests/support/GameFixture.h"
#include "tests/support/HeldDecodes.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QDropEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace framing {
// How a failing check prints a frame.
void PrintTo(const Frame& f, std::ostream* out) { *out << "(" << f.origin.x() << ", " << f.origin.y() << ") side " << f.side; }
} // namespace framing

namespace {

using framing::Frame;


class EditFraming : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        game->N_MenEdit1Click();
    }

    Frame frameOf(int box) const { return game->editFramings()[box - 1]; }
};

} // namespace

TEST_F(EditFraming, EachBoxKeepsItsFrameUntilTypedOverOrCancelled)
{
    const Frame chosen{{100, 40}, 600};
    dialogs->files = {"/photos/a.jpg", "/photos/b.jpg", "/photos/c.jpg"};
    dialogs->frames = {chosen, Frame{}, chosen};
    game->N_LabButtonClick(2);
    game->N_LabButtonClick(3);
    EXPECT_EQ(frameOf(1), chosen);
    EXPECT_EQ(frameOf(2), Frame{});
    // Page 2's box of the same picker has a frame of its own.
    game->N_LabNext1Click();
    game->N_LabButtonClick(2);
    EXPECT_EQ(frameOf(9), chosen);
    EXPECT_EQ(frameOf(1), chosen);

    // Typing into a box names another picture: its frame starts afresh.
    game->N_LabNext1Click();
    game->Edit[0]->show();
    QTest::keyClick(game->Edit[0], Qt::Key_End);
    QTest::keyClick(game->Edit[0], Qt::Key_X);
    EXPECT_EQ(game->Edit[0]->text(), "/photos/a.jpgx");
    EXPECT_EQ(frameOf(1), Frame{});
    EXPECT_EQ(frameOf(9), chosen);

    game->N_LabButton10Click();
    for (int box = 1; box <= 12; ++box)
        EXPECT_EQ(frameOf(box), Frame{}) << box;
    EXPECT_EQ(game->Edit[8]->text(), "/photos/c.jpg");
}

TEST_F(EditFraming, AFileDroppedOnABoxFillsItWithTheDefaultFrame)
{
    dialogs->files = {"/photos/a.jpg"};
    dialogs->frames = {{{5, 5}, 400}};
    game->N_LabButtonClick(4);
    QLineEdit* box = game->Edit[2];
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/home/player/Pictures/shore.jpeg")});
    const QPoint middle = box->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(box->text(), "/home/player/Pictures/shore.jpeg");
    EXPECT_EQ(frameOf(3), Frame{});

    // Dropped text that names no file is the box's own business, as typing is.
    QMimeData text;
    text.setText("hello");
    QDragEnterEvent other(middle, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &other);
    EXPECT_EQ(box->text(), "/home/player/Pictures/shore.jpeg");
}

// Resting the pointer on a box shows the stage picture its frame will give.
TEST_F(EditFraming, HoveringShowsTheFramedStagePicture)
{
    const QImage photo = photoLike(1400, 1000, 9);
    const QString path = dataPath("holiday.jpg");
    writeBytes(path, jpegBytes(photo, 95));
    const Frame chosen{{500, 300}, 648};
    dialogs->files = {path};
    dialogs->frames = {chosen};
    game->N_LabButtonClick(2);
    game->show();

    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), game->Edit[0]->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(game->Edit[0], &hover);
    auto* shown = game->findChild<QLabel*>("boxPicture");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->pixmap().isNull(); }, 5000));
    const QImage picture = shown->pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(324, 324));
    const QImage expected = platform::downscaleSquare(photo, chosen.rect(), 324);
    const QImage corner = photo.copy(0, 0, 324, 324);
    EXPECT_LT(meanDifference(picture.convertToFormat(QImage::Format_RGB32), expected), 6.0);
    EXPECT_GT(meanDifference(picture.convertToFormat(QImage::Format_RGB32), corner), 20.0);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(game->Edit[0], &leave);
    EXPECT_FALSE(shown->isVisible());

    // What was shown is what is written, pixel for pixel.
    dialogs->answers = {true};
    game->N_LabButton1Click();
    ASSERT_TRUE(writeEnded());
    EXPECT_EQ(QImage(dataPath("001.bmp")).convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));
    game->N_MenEdit1Click();

    // A box naming no picture says why instead.
    game->Edit[1]->setText(dataPath("missing.jpg"));
    QApplication::sendEvent(game->Edit[1], &hover);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->text().contains("missing.jpg"); }, 5000))
        << shown->text().toStdString();
}

// The picture is decoded off the window's thread: the pointer resting on a box
// shows that it is loading at once, the picture follows, and leaving the box
// or closing the window drops a decode under way.
TEST_F(EditFraming, AHoveredBoxsPictureArrivesWithoutHoldingTheWindow)
{
    const QString path = dataPath("holiday.jpg");
    writeBytes(path, jpegBytes(photoLike(1400, 1000, 9), 95));
    game->Edit[0]->setText(path);
    game->show();
    const HeldDecodes decodes({.stagePictures = true});
    auto* shown = game->findChild<QLabel*>("boxPicture");
    ASSERT_NE(shown, nullptr);
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), game->Edit[0]->mapToGlobal(QPoint(5, 5)));

    QApplication::sendEvent(game->Edit[0], &hover);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text().toStdString(), "読み込み中…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 1; }, 5000));
    EXPECT_FALSE(decodes.held(0)->returned);
    EXPECT_FALSE(decodes.held(0)->timedOut);
    decodes.held(0)->letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->pixmap().isNull(); }, 5000));
    EXPECT_EQ(shown->pixmap().size(), QSize(324, 324));

    // Left before its picture came: the picture never shows.
    QApplication::sendEvent(game->Edit[0], &hover);
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 2; }, 5000));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(game->Edit[0], &leave);
    EXPECT_TRUE(decodes.held(1)->stop.stop_requested());
    decodes.held(1)->letGo();
    ASSERT_TRUE(settleDecodes());
    EXPECT_TRUE(decodes.held(1)->returned);
    EXPECT_FALSE(shown->isVisible());

    // The window goes while a decode is held: it goes at once, and the
    // picture decoded afterwards goes nowhere.
    QApplication::sendEvent(game->Edit[0], &hover);
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 3; }, 5000));
    TearDown();
    EXPECT_FALSE(decodes.held(2)->timedOut);
    EXPECT_TRUE(decodes.held(2)->stop.stop_requested());
    decodes.held(2)->letGo();
    EXPECT_TRUE(settleDecodes());
    EXPECT_TRUE(decodes.held(2)->returned);
}
