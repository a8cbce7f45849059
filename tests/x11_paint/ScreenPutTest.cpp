#include "platform/display/ScaledStage.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/ScreenPut.h"
#include "tests/support/XSession.h"

#include <QApplication>
#include <QBackingStore>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A face-sized picture whose every pixel tells where it lies and which frame it is.
QImage frame(int number)
{
    QImage img(60, 45, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x * 4, y * 5, 40 * number + ((x ^ y) & 7)));
    return img;
}

// What the X server shows in a rectangle of the screen.
QImage onScreen(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the X server shows at the control's rectangle.
QImage onScreen(QWidget* control) { return onScreen(QRect(control->mapToGlobal(QPoint()), control->size())); }

// What the window's backing store holds there: what a window uncovered again shows.
QImage inStore(QWidget* control)
{
    QWidget* top = control->window();
    auto* stored = static_cast<QImage*>(top->backingStore()->paintDevice());
    return stored->copy(QRect(control->mapTo(top, QPoint()), control->size()))
        .convertToFormat(QImage::Format_RGB32);
}

// Lets the X server and the window catch up.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(40);
    }
}

class ScreenPutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(50, 60, 200, 150);
        box = new platform::PictureBox(&window);
        box->place(20, 30, 60, 45);
        box->picture().setImage(frame(1));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
        box->picture().takeChanges();
        ASSERT_EQ(onScreen(box), frame(1));
    }

    QWidget window;
    platform::PictureBox* box = nullptr;
};

TEST_F(ScreenPutTest, ChangedFrameReachesScreenAndStore)
{
    box->picture().setImage(frame(2));
    EXPECT_TRUE(platform::putOnScreen(box, frame(2), box->picture().takeChanges()));
    EXPECT_EQ(onScreen(box), frame(2));
    EXPECT_EQ(inStore(box), frame(2));
}

TEST_F(ScreenPutTest, UncoveredWindowShowsTheLastFrame)
{
    box->picture().setImage(frame(2));
    ASSERT_TRUE(box->repaintNow()); // straight to the screen, so the store must have it too
    // Another window over the picture, then gone: the server asks for the pixels again.
    QWidget cover;
    cover.setGeometry(window.geometry());
    cover.setStyleSheet(QStringLiteral("background: red"));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    settle();
    ASSERT_NE(onScreen(box), frame(2));
    cover.hide();
    settle();
    EXPECT_EQ(onScreen(box), frame(2));
}

TEST_F(ScreenPutTest, PartOfAFrame)
{
    QImage next = frame(1);
    for (int y = 10; y < 20; ++y)
        for (int x = 5; x < 30; ++x)
            next.setPixel(x, y, qRgb(255, x, y));
    platform::Surface part;
    part.setImage(next);
    box->picture().copyFrom(0, 0, part, 0, 0, 60, 45);
    EXPECT_TRUE(box->repaintNow());
    EXPECT_EQ(onScreen(box), next);
    EXPECT_EQ(inStore(box), next);
}

// A caption over the picture must stay on top of it: the picture takes Qt's way.
TEST_F(ScreenPutTest, CaptionAboveStaysOnTop)
{
    auto* caption = new platform::Label(&window);
    caption->place(40, 40, 80, 20);
    caption->setText(QStringLiteral("面面面"));
    caption->show();
    settle();
    box->picture().setImage(frame(2));
    EXPECT_FALSE(platform::putOnScreen(box, frame(2), QRegion(0, 0, 60, 45)));
    EXPECT_FALSE(box->repaintNow());
    const QImage shown = onScreen(box);
    EXPECT_EQ(shown, window.grab(box->geometry()).toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(shown, frame(2));
}

// Switched off for diagnosis, the put draws nothing and Qt's repaint shows the frame.
TEST_F(ScreenPutTest, TheSwitchLeavesEveryFrameToTheRepaint)
{
    qputenv("TAVRELON_NO_SCREEN_PUT", "1");
    box->picture().setImage(frame(2));
    EXPECT_FALSE(platform::putOnScreen(box, frame(2), QRegion(0, 0, 60, 45)));
    const bool straight = box->repaintNow();
    qunsetenv("TAVRELON_NO_SCREEN_PUT");
    EXPECT_FALSE(straight);
    EXPECT_EQ(onScreen(box), frame(2));
    EXPECT_EQ(inStore(box), frame(2));
}

// A window with an alpha channel keeps premultiplied pixels the put cannot
// copy as they are: it refuses, and the repaint draws.
TEST_F(ScreenPutTest, AStoreWithAlphaIsLeftToTheRepaint)
{
    QWidget clear;
    clear.setAttribute(Qt::WA_TranslucentBackground);
    clear.setGeometry(300, 60, 200, 150);
    auto* picture = new platform::PictureBox(&clear);
    picture->place(20, 30, 60, 45);
    picture->picture().setImage(frame(1));
    clear.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clear));
    settle();
    picture->picture().takeChanges();
    if (!clear.windowHandle()->format().hasAlpha())
        GTEST_SKIP() << "the X server gives no window an alpha channel";
    picture->picture().setImage(frame(2));
    EXPECT_FALSE(platform::putOnScreen(picture, frame(2), QRegion(0, 0, 60, 45)));
    EXPECT_FALSE(picture->repaintNow());
    EXPECT_EQ(onScreen(picture), frame(2));
}

// Full screen holds the game on a stage: where the stage shows it one to one,
// a frame goes straight to the stage's window; scaled, it takes Qt's way.
class StagePutTest : public ::testing::TestWithParam<double> {};

TEST_P(StagePutTest, FrameGoesStraightOnlyToAnUnscaledStage)
{
    const double scale = GetParam();
    auto* scene = new QWidget;
    scene->resize(200, 150);
    auto* box = new platform::PictureBox(scene);
    box->place(20, 30, 60, 45);
    box->picture().setImage(frame(1));
    platform::ScaledStage stage;
    stage.hold(scene);
    stage.setGeometry(50, 60, int(200 * scale), int(150 * scale));
    stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    settle();
    box->picture().takeChanges();
    const QRect inStage(QPoint(int(20 * scale), int(30 * scale)), QSize(60, 45) * scale);
    const QRect shown(stage.mapToGlobal(inStage.topLeft()), inStage.size());
    const QImage before = onScreen(shown);

    box->picture().setImage(frame(2));
    EXPECT_EQ(box->repaintNow(), scale == 1.0);
    settle();
    if (scale == 1.0) {
        EXPECT_EQ(onScreen(shown), frame(2));
        // Whatever the stage paints there again shows the same frame.
        stage.viewport()->repaint();
        settle();
        EXPECT_EQ(onScreen(shown), frame(2));
        // A strip the stage shows over the picture, as the menu in full screen.
        auto* strip = new QWidget(&stage);
        strip->setGeometry(0, 0, 200, 40);
        strip->show();
        EXPECT_FALSE(platform::putOnScreen(box, frame(1), QRegion(0, 0, 60, 45)));
    } else {
        // Scaled, the new frame is on the screen as the stage draws it.
        const QImage drawn = stage.grab(inStage).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(onScreen(shown), drawn);
        EXPECT_NE(onScreen(shown), before);
    }
    delete stage.release();
}

INSTANTIATE_TEST_SUITE_P(Scales, StagePutTest, ::testing::Values(1.0, 1.5, 2.0));

} // namespace

int main(int argc, char** argv)
{
    XSession x;
    if (!x.ok()) {
        std::fprintf(stderr, "no X server: %s\n", qPrintable(x.error()));
        return 1;
    }
    qputenv("DISPLAY", x.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
