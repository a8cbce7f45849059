#include "main/TN_FrmMain1.h"
#include "rules/EditRows.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PictureFiles.h"

#include <QApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

// Keys posted to a window from another thread every 20 ms, as the window
// system delivers them, and how long each took to reach it.
class KeyProbe : public QObject {
public:
    explicit KeyProbe(QWidget* target) : target_(target)
    {
        target->installEventFilter(this);
        // A key event names its keyboard, which Qt makes on first use: here.
        QInputDevice::primaryKeyboard();
        poster_ = std::jthread([this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                {
                    const std::lock_guard hold(lock_);
                    posted_.push_back(Clock::now());
                    QCoreApplication::postEvent(target_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier,
                                                                       QString::number(posted_.size() - 1)));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    // Stops posting; every key posted is then handled or still queued.
    void stop()
    {
        poster_.request_stop();
        poster_.join();
    }
    int handled() const { return handled_; }
    int posted()
    {
        const std::lock_guard hold(lock_);
        return int(posted_.size());
    }
    Clock::duration slowest() const { return slowest_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Shift)
            return false;
        const std::lock_guard hold(lock_);
        const auto at = posted_[static_cast<QKeyEvent*>(e)->text().toULongLong()];
        slowest_ = std::max(slowest_, Clock::now() - at);
        ++handled_;
        return true;
    }

private:
    QWidget* target_;
    std::mutex lock_;
    std::vector<Clock::time_point> posted_;
    std::atomic<int> handled_ = 0;
    Clock::duration slowest_{};
    std::jthread poster_;
};

class WriteProgress : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        game->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(game));
    }

    // Every box names `source`; the twelve targets as they were.
    std::vector<QByteArray> nameInEveryBox(const QString& source)
    {
        game->N_MenEdit1Click();
        std::vector<QByteArray> targets;
        for (const auto& row : edit::kEditRows) {
            game->Edit[row.box - 1]->setText(source);
            targets.push_back(readBytes(dataPath(QLatin1String(row.target))));
        }
        return targets;
    }

    std::vector<QByteArray> targets() const
    {
        std::vector<QByteArray> now;
        for (const auto& row : edit::kEditRows)
            now.push_back(readBytes(dataPath(QLatin1String(row.target))));
        return now;
    }

    // Clicks the write zone as the player does and answers Yes.
    QProgressDialog* write()
    {
        dialogs->answers = {true};
        QTest::mouseClick(game->N_LabButton[0], Qt::LeftButton, {}, game->N_LabButton[0]->rect().center());
        return game->findChild<QProgressDialog*>(QStringLiteral("writeProgress"));
    }
};

// With a progressive photo of 280 scans, each a second or more to decode,
// made before the game starts, whose timers run meanwhile.
class SlowWrite : public WriteProgress {
protected:
    void SetUp() override
    {
        static const QByteArray made =
            jpegBytes(photoLike(4096, 4096, 5), JpegForm{.progressive = true, .fullColour = true, .scans = 280});
        slowPhoto = made;
        WriteProgress::SetUp();
    }
    QByteArray slowPhoto;
};

} // namespace

// Twelve boxes naming a progressive photo of 280 scans, each a second or more
// to decode: the window goes on handling every key within 100 ms while the
// write runs, and stopping it, by Escape or by the button, writes nothing and
// leaves the screen open.
TEST_F(SlowWrite, TheWindowAnswersThroughoutAndAStopWritesNothing)
{
    const QString slow = dataPath(QStringLiteral("many-scans.jpg"));
    writeBytes(slow, slowPhoto);
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "the button");
        const std::vector<QByteArray> before = nameInEveryBox(slow);
        dialogs->shown.clear();
        QProgressDialog* progress = write();
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->isVisible());
        EXPECT_EQ(progress->labelText(), QStringLiteral("画像を書き込んでいます…"));
        EXPECT_EQ(progress->maximum(), 12);

        KeyProbe probe(game);
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.handled() >= 25; }, 20000));
        ASSERT_TRUE(game->writingPictureSet()) << "the write ended before it could be stopped";
        probe.stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.handled() == probe.posted(); }, 1000));
        EXPECT_LT(probe.slowest(), std::chrono::milliseconds(100));

        if (byKey) {
            QTest::keyClick(progress, Qt::Key_Escape);
        } else {
            auto* stop = progress->findChild<QPushButton*>();
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->text(), QStringLiteral("中止"));
            QTest::mouseClick(stop, Qt::LeftButton);
        }
        ASSERT_TRUE(writeEnded());
        EXPECT_EQ(targets(), before);
        EXPECT_EQ(dialogs->shown, QStringList{"confirm: 指定したファイルに上書きされます\nよろしいですか？"});
        EXPECT_TRUE(game->N_LabNext1->isVisible()) << "the screen stays open";
        EXPECT_EQ(game->Edit[0]->text(), slow);
        EXPECT_EQ(game->findChild<QProgressDialog*>(QStringLiteral("writeProgress")), nullptr);
    }
}

// The same twelve boxes naming a photo of 883 scans, far more than any camera
// or editor writes: the write is refused at once naming the file, and nothing
// is written.
TEST_F(WriteProgress, AJpegOfTooManyScansIsRefusedByName)
{
    const QString hostile = dataPath(QStringLiteral("883-scans.jpg"));
    writeBytes(hostile, jpegBytes(photoLike(640, 480, 6), JpegForm{.progressive = true, .scans = 883}));
    const std::vector<QByteArray> before = nameInEveryBox(hostile);
    dialogs->shown.clear();
    write();
    ASSERT_TRUE(writeEnded());
    ASSERT_EQ(dialogs->shown.size(), 2);
    const QString error = dialogs->shown[1];
    EXPECT_TRUE(error.startsWith(QStringLiteral("error: 001.bmp の画像を読み込めません。\n") + hostile + ": "))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("スキャンが 300 を超えています"))) << error.toStdString();
    EXPECT_EQ(targets(), before);
    EXPECT_TRUE(game->N_LabNext1->isVisible());
}
