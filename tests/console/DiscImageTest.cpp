#include "tests/console/ConsoleFixture.h"

#include "platform/widgets/Timer.h"
#include "tests/audio/Fixtures.h"
#include "tests/support/FifoWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using platform::MediaMode;

namespace {

// Music from the round start playing, the music page open, and beside the
// sheet cdx.cue a FIFO cdx.bin, the file the disc library would have read.
class DiscImageTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        console->N_FlgBgmPlay1 = 1;
        console->PlayBgmFile(writeMidi("stage.mid"));
        console->show();
        QTest::mouseClick(console->N_ButTab3, Qt::LeftButton);
        fixtures::writeDiscImage(dir.path(), {150, 120});
        ASSERT_TRUE(QFile::rename(dir.filePath("disc.bin"), dir.filePath("tracks.bin")));
        ASSERT_TRUE(makeFifo(fifo));
    }

    void dropOnConsole(const QString& file)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(console, &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(console, &drop);
    }

    void chooseWithTheFileButton(const QString& file)
    {
        dialogs->files.push_back(file);
        QTest::mouseClick(console->N_ButOpen1, Qt::LeftButton);
    }

    // Dropped or chosen with "...", watched for waiting on the FIFO.
    void take(const QString& cue, bool byDrop)
    {
        EXPECT_TRUE(returnsWithoutWaitingOn(fifo, [&] { byDrop ? dropOnConsole(cue) : chooseWithTheFileButton(cue); }))
            << "waited on " << fifo.toStdString();
    }

    QString errors() const { return shown().filter(QStringLiteral("error: ")).join(QLatin1Char('\n')); }

    const QString cue = dir.filePath("cdx.cue");
    const QString fifo = dir.filePath("cdx.bin");
};

// The sheet names its own data file: that one plays, and the FIFO named like
// the sheet is never opened.
TEST_F(DiscImageTest, ASheetBesideAFifoPlaysTheFileItNames)
{
    fixtures::writeFile(cue, QByteArray("FILE \"tracks.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                        "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n"));
    for (const bool byDrop : {true, false}) {
        dialogs->shown.clear();
        take(cue, byDrop);
        EXPECT_EQ(errors(), QString()) << (byDrop ? "drop" : "...");
        EXPECT_TRUE(console->N_RaBBgm1->isChecked());
        EXPECT_EQ(console->N_StrCheck1, QStringLiteral("2"));
        EXPECT_EQ(console->N_ComBgm1->count(), 2);
    }
    // The drop played it; the file button checked it, ready to play.
    QTest::mouseClick(console->N_SpeBgm1, Qt::LeftButton);
    EXPECT_EQ(console->cdMonitor().mode(), MediaMode::Playing);
}

// A sheet naming the FIFO, or with an absurd track table, is refused by its
// name with the reason, through the drop and through "...", and the music
// playing goes on.
TEST_F(DiscImageTest, ASheetThatIsNotADiscIsRefusedByNameAndTheMusicGoesOn)
{
    const struct {
        const char* sheet;
        QString reason;
    } cases[] = {
        {"FILE \"cdx.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", fifo},
        {"FILE \"tracks.bin\" BINARY\n  TRACK 82 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:00:01\n",
         QStringLiteral("トラック番号が 1 から順に並んでいません")},
    };
    for (const auto& c : cases)
        for (const bool byDrop : {true, false}) {
            fixtures::writeFile(cue, c.sheet);
            dialogs->shown.clear();
            take(cue, byDrop);
            const QString error = errors();
            EXPECT_TRUE(error.startsWith(QStringLiteral("error: キューシート \"%1\" は使えません（").arg(cue)))
                << error.toStdString();
            EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
            EXPECT_EQ(console->N_MedPlayer1.mode(), MediaMode::Playing) << c.sheet;
            EXPECT_EQ(console->N_MedPlayer1.fileName(), dir.filePath("stage.mid"));
            EXPECT_FALSE(console->N_RaBBgm1->isChecked());
            EXPECT_FALSE(console->cdMonitor().isOpen());
        }
}

} // namespace
