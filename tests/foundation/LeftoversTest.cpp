#include "app/Leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The start-up cleanup removes only what mkstemp() makes for the files the
// game writes: the name, a dot and six letters or digits, as a plain file.
TEST(Leftovers, OnlyUnfinishedNewFilesOfTheGamesWritesGo)
{
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {"SeveData.wqr.a1B2c3", true},
        {"001.bmp.XXXXXX", true},
        {"012.bmp.Zz0099", true},
        {"Graphic0.bmp.q7Rt2m", true},
        {"Graphic2.bmp.000000", true},
        {"SeveData.wqr", false},
        {"001.bmp", false},
        {"Graphic1.bmp", false},
        {"001.bmp.abcde", false},   // five
        {"001.bmp.abcdefg", false}, // seven
        {"001.bmp.abc-de", false},
        {"001.bmp.abc de", false},
        {"001.bmp.äbcdef", false},
        {"001.bmp_abcdef", false},
        {"001.BMP.abcdef", false},
        {"x001.bmp.abcdef", false},
        {"013.bmp.abcdef", false},
        {"Graphic3.bmp.abcdef", false},
        {"OrvanelCutterB2.bmp.abcdef", false}, // never written by the game
        {"Window1.bmp.abcdef", false},
        {"SeveData.wqr.abcdef.bak", false},
        {".SeveData.wqr.abcdef", false},
    };
    QTemporaryDir dir;
    for (const auto& f : files) {
        QFile file(dir.filePath(QString::fromUtf8(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << f.name;
        file.write("kept?");
    }
    // A folder or a link of a leftover's name is not one.
    ASSERT_TRUE(QDir(dir.path()).mkdir("002.bmp.folder"));
    ASSERT_TRUE(QFile::link(dir.filePath("001.bmp"), dir.filePath("003.bmp.linked")));

    removeWriteLeftovers(dir.path() + QLatin1Char('/'));

    for (const auto& f : files)
        EXPECT_NE(QFile::exists(dir.filePath(QString::fromUtf8(f.name))), f.removed) << f.name;
    EXPECT_TRUE(QFileInfo(dir.filePath("002.bmp.folder")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("003.bmp.linked")).isSymLink());
    EXPECT_EQ(QFile(dir.filePath("001.bmp")).size(), 5) << "a link's file is left alone";
}
