#include "app/Leftovers.h"
#include "platform/system/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

// The start-up cleanup removes only the new files the game's writes make, as
// plain files: hidden and marked, ".001.bmp.tavrelon-" and six letters or
// digits. A player's backups and copies stay, whatever they are called.
TEST(Leftovers, OnlyUnfinishedNewFilesOfTheGamesWritesGo)
{
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {".SeveData.wqr.tavrelon-a1B2c3", true},
        {".001.bmp.tavrelon-XXXXXX", true},
        {".012.bmp.tavrelon-Zz0099", true},
        {".Graphic0.bmp.tavrelon-q7Rt2m", true},
        {".Graphic2.bmp.tavrelon-000000", true},
        // The player's own names.
        {"SeveData.wqr", false},
        {"001.bmp", false},
        {"Graphic1.bmp", false},
        {"SeveData.wqr.backup", false},
        {"001.bmp.before", false},
        {"002.bmp.old123", false},
        {"Graphic1.bmp.backup", false},
        {"SeveData.wqr.a1B2c3", false},
        {".SeveData.wqr.backup", false},
        {".001.bmp.before", false},
        {"001.bmp.tavrelon-abcdef", false},  // not hidden
        {".001.bmp.tavrelon-abcde", false},  // five
        {".001.bmp.tavrelon-abcdefg", false}, // seven
        {".001.bmp.tavrelon-abc-de", false},
        {".001.bmp.tavrelon-abc de", false},
        {".001.bmp.tavrelon-äbcdef", false},
        {".001.bmp.tavrelon_abcdef", false},
        {".001.bmp.Tavrelon-abcdef", false},
        {".001.BMP.tavrelon-abcdef", false},
        {".x001.bmp.tavrelon-abcdef", false},
        {"..001.bmp.tavrelon-abcdef", false},
        {".013.bmp.tavrelon-abcdef", false},
        {".Graphic3.bmp.tavrelon-abcdef", false},
        {".OrvanelCutterB2.bmp.tavrelon-abcdef", false}, // never written by the game
        {".Window1.bmp.tavrelon-abcdef", false},
        {".SeveData.wqr.tavrelon-abcdef.bak", false},
    };
    QTemporaryDir dir;
    for (const auto& f : files) {
        QFile file(dir.filePath(QString::fromUtf8(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << f.name;
        file.write("kept?");
    }
    // A folder or a link of a leftover's name is not one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(".002.bmp.tavrelon-folder"));
    ASSERT_TRUE(QFile::link(dir.filePath("001.bmp"), dir.filePath(".003.bmp.tavrelon-linked")));

    removeWriteLeftovers(dir.path() + QLatin1Char('/'));

    for (const auto& f : files)
        EXPECT_NE(QFile::exists(dir.filePath(QString::fromUtf8(f.name))), f.removed) << f.name;
    EXPECT_TRUE(QFileInfo(dir.filePath(".002.bmp.tavrelon-folder")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath(".003.bmp.tavrelon-linked")).isSymLink());
    EXPECT_EQ(QFile(dir.filePath("001.bmp")).size(), 5) << "a link's file is left alone";
}

// A write killed before its new file is in place leaves a hidden, marked
// file beside the target, which the next start removes; the target stays.
TEST(Leftovers, WhatAKilledWriteLeavesIsHiddenMarkedAndGoesAtTheNextStart)
{
    QTemporaryDir dir;
    const QString save = dir.filePath("SeveData.wqr");
    {
        QFile file(save);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::PreparedFile prepared(save, "new");
        ::_exit(0); // killed, as it were: no destructor runs
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    const QString temporary = left.filter(QStringLiteral(".tavrelon-")).value(0);
    const QRegularExpression marked(QStringLiteral("^\\.SeveData\\.wqr\\.tavrelon-[A-Za-z0-9]{6}$"));
    EXPECT_TRUE(marked.match(temporary).hasMatch()) << temporary.toStdString();

    removeWriteLeftovers(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SeveData.wqr"});
    QFile file(save);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}
