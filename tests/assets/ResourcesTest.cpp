// The program's own pictures reach an executable that links the game's core library.

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(Resources, PicturesAreEmbeddedWithTheirSizes)
{
    // Paths that start with a colon are looked up in the resources linked into the executable, not
    // on disk. A failed open therefore means that the resource didn't get in, while a failed
    // decode points at its contents.
    const struct {
        const char* path;
        int width, height;
    } pictures[] = {
        {":/res/cursor1.png", 32, 32},      {":/res/icon.png", 64, 64},          {":/res/splash.jpg", 412, 230},
        {":/res/console_title.jpg", 396, 150}, {":/res/button_play.png", 20, 20}, {":/res/button_pause.png", 20, 20},
        {":/res/button_stop.png", 20, 20},  {":/res/button_prev.png", 20, 20},   {":/res/button_next.png", 20, 20},
        {":/res/en/splash.jpg", 412, 230},  {":/res/en/console_title.jpg", 396, 150},
    };
    for (const auto& p : pictures) {
        QFile f(QString::fromLatin1(p.path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.path;
        // Decoded from the bytes alone, so the format is recognised by content and not by the
        // file's ending.
        const QImage img = QImage::fromData(f.readAll());
        ASSERT_FALSE(img.isNull()) << p.path;
        EXPECT_EQ(img.size(), QSize(p.width, p.height)) << p.path;
    }
}

TEST(Resources, CursorPointsFromItsTopLeftCorner)
{
    const QImage cursor(QStringLiteral(":/res/cursor1.png"));
    ASSERT_FALSE(cursor.isNull());
    EXPECT_TRUE(cursor.hasAlphaChannel());
    EXPECT_GT(qAlpha(cursor.pixel(0, 0)), 100);   // the hot spot is on the arrow's tip
    // The opposite corner must be fully transparent, so a cursor filled as a square, or mirrored,
    // fails.
    EXPECT_EQ(qAlpha(cursor.pixel(31, 0)), 0);
}
