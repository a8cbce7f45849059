#include "platform/system/DocumentOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The desktop's opener as the game starts it: missing from the path, or
// ending with an error (no program for web pages, say), is reported with why.
TEST(DocumentOpener, AMissingOrFailingOpenerIsReported)
{
    QTemporaryDir bin;
    {
        QFile failing(bin.filePath("failing/xdg-open"));
        ASSERT_TRUE(QDir(bin.path()).mkdir("failing"));
        ASSERT_TRUE(failing.open(QIODevice::WriteOnly));
        failing.write("#!/bin/sh\nexit 3\n");
        failing.setPermissions(failing.permissions() | QFile::ExeOwner);
    }
    ASSERT_TRUE(QDir(bin.path()).mkdir("empty"));
    const struct {
        const char* folder;
        QString reason;
    } cases[] = {
        {"empty", QStringLiteral("xdg-open がありません")},
        {"failing", QStringLiteral("xdg-open が失敗しました: 終了コード 3")},
    };
    const QByteArray path = qgetenv("PATH");
    for (const auto& c : cases) {
        qputenv("PATH", QFile::encodeName(bin.filePath(c.folder)));
        QStringList reasons;
        platform::documentOpener().open(bin.filePath("Help1.html"), [&](const QString& why) { reasons << why; });
        QElapsedTimer guard;  // against a hang only
        guard.start();
        while (reasons.isEmpty() && guard.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_EQ(reasons, QStringList{c.reason}) << c.folder;
    }
    qputenv("PATH", path);
}
