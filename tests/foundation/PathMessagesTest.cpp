#include "app/SaveFile.h"
#include "console/TN_FrmSystem1.h"
#include "edit/PictureDialog.h"
#include "main/TN_FrmMain1.h"
#include "platform/audio/MidiFile.h"
#include "platform/core/Guard.h"
#include "platform/core/RegularFile.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureReader.h"
#include "platform/widgets/Dialogs.h"
#include "tests/support/GameFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

// A path is shown as it is, in every message that names one and in every box:
// a folder's name may hold what a chained arg() takes for a placeholder, what
// a box guessing rich text takes for markup, or a line break.

namespace {

// A name holds no slash, so no closing tag: an opening one is markup enough.
const QStringList kFolders{"%1", "%2 100%", "<b>bold", "line\nbreak", "%1<i>%2\n&amp; %3"};

// What the real box showed.
struct Shown {
    bool up = false;
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
};

// Runs `show` with the real boxes, reads the box it brings up and answers it
// with Return, as the player would.
Shown showThroughRealBox(const std::function<void()>& show)
{
    platform::setDialogs(platform::makeQtDialogs());
    Shown shown;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || shown.up)
            return;
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shown = {true, box->windowTitle(), box->text(), box->textFormat(),
                 label ? label->textFormat() : Qt::AutoText};
        QTest::keyClick(box, Qt::Key_Return);
    });
    watch.start();
    show();
    return shown;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Something in a folder that a message names, and what raises that message.
struct Source {
    const char* what;
    const char* name; // the file in the folder
    std::function<void(const QString& path)> make;
    std::function<void(const QString& path)> fail;
};

const Source kSources[] = {
    {"save file too short", "SeveData.wqr", [](const QString& p) { write(p, "1\r\n2\r\n"); },
     [](const QString& p) { readSaveData(p); }},
    {"save file without its lines", "SeveData.wqr", [](const QString& p) { write(p, QByteArray(5000, 'x')); },
     [](const QString& p) { readSaveData(p); }},
    {"save file line not a number", "SeveData.wqr", [](const QString& p) { write(p, "1\r\n%1<b>\r\n0\r\n0\r\n0\r\n0\r\n"); },
     [](const QString& p) { readSaveData(p); }},
    {"save file missing", "SeveData.wqr", [](const QString&) {}, [](const QString& p) { readSaveData(p); }},
    {"a folder read", "SeveData.wqr", [](const QString& p) { QDir().mkdir(p); },
     [](const QString& p) { readSaveData(p); }},
    {"a FIFO read", "SeveData.wqr", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
     [](const QString& p) { readSaveData(p); }},
    {"a folder written over", "SeveData.wqr", [](const QString& p) { QDir().mkdir(p); },
     [](const QString& p) { writeSaveData(p, {}); }},
    {"a file over its size", "Help1.html", [](const QString& p) { write(p, "0123456789"); },
     [](const QString& p) { platform::readRegularFile(p, 4); }},
    {"not a bitmap", "Window1.bmp", [](const QString& p) { write(p, "BM this is no bitmap"); },
     [](const QString& p) { platform::readDataPicture(p); }},
    {"not a JPEG", "Window2.jpg", [](const QString& p) { write(p, "this is no JPEG"); },
     [](const QString& p) { platform::readDataPicture(p); }},
    {"a picture file too large", "photo.jpg",
     [](const QString& p) {
         QFile file(p);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(platform::MaxPictureFileBytes + 1)); // sparse: takes no room
     },
     [](const QString& p) { platform::readStagePicture(p, {}); }},
    {"MIDI file missing", "Tavrelon01.mid", [](const QString&) {}, [](const QString& p) { platform::readMidiFile(p); }},
    {"not a MIDI file", "Tavrelon01.mid", [](const QString& p) { write(p, "MThd but no more"); },
     [](const QString& p) { platform::readMidiFile(p); }},
};

} // namespace

// Each box of the game, real, with a text that names such a path: the text
// is shown whole and as plain text, and Return gives the box's default answer.
TEST(PathMessages, EveryBoxShowsItsTextAsItIs)
{
    const QString text = QStringLiteral("/home/player/%1 <b>bold</b> %2\nline/001.bmp に書き込めません");
    const struct {
        const char* kind;
        std::function<bool()> show;
        bool answer;
    } boxes[] = {
        {"confirm", [&] { return platform::dialogs().confirm(nullptr, text); }, true},
        {"confirm, default No", [&] { return platform::dialogs().confirmDefaultNo(nullptr, text); }, false},
        {"warning", [&] { platform::dialogs().warning(nullptr, text); return true; }, true},
        {"message", [&] { platform::dialogs().message(nullptr, text); return true; }, true},
        {"error", [&] { platform::dialogs().error(text); return true; }, true},
    };
    for (const auto& b : boxes) {
        bool answer = !b.answer;
        const Shown shown = showThroughRealBox([&] { answer = b.show(); });
        ASSERT_TRUE(shown.up) << b.kind;
        EXPECT_EQ(shown.text, text) << b.kind;
        EXPECT_EQ(shown.format, Qt::PlainText) << b.kind;
        EXPECT_EQ(shown.labelFormat, Qt::PlainText) << b.kind;
        EXPECT_EQ(answer, b.answer) << b.kind;
    }
}

// Every error that names a file, raised in a handler, reaches the real error
// box with the file's path in it exactly as it is.
TEST(PathMessages, EveryErrorNamingAFileShowsItsPathAsItIs)
{
    for (const QString& folderName : kFolders) {
        for (const Source& source : kSources) {
            QTemporaryDir root;
            ASSERT_TRUE(QDir(root.path()).mkdir(folderName));
            const QString path = root.filePath(folderName) + QLatin1Char('/') + QLatin1String(source.name);
            source.make(path);
            const Shown shown = showThroughRealBox([&] { platform::guard([&] { source.fail(path); }); });
            const std::string where = std::string(source.what) + " in \"" + folderName.toStdString() + "\"";
            ASSERT_TRUE(shown.up) << where;
            EXPECT_EQ(shown.caption, QStringLiteral("TavrelonKDQ")) << where;
            EXPECT_TRUE(shown.text.contains(path)) << where << ": " << shown.text.toStdString();
            EXPECT_EQ(shown.format, Qt::PlainText) << where;
        }
    }
    platform::setDialogs(platform::makeQtDialogs());
}

namespace {

// The game on a data directory whose name holds all of the above.
class PathInGame : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        const QString folder = kFolders.last();
        ASSERT_TRUE(QDir(dir->path()).mkdir(folder));
        const QDir data(dir->filePath(folder));
        for (const QString& name : QDir(dir->path()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::rename(dir->filePath(name), data.filePath(name)));
        QDir::setCurrent(data.path());
        startGame();
        ASSERT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.join('\n').toStdString();
        ASSERT_EQ(N_FrmSystem1->N_StrPath1, data.path() + QLatin1Char('/'));
    }
};

} // namespace

// Quitting where a folder has taken the save file's place: the error names the
// save file with the data directory's name as it is.
TEST_F(PathInGame, TheSaveThatCannotBeWrittenIsNamedAsItIs)
{
    const QString save = N_FrmSystem1->N_StrPath1 + QStringLiteral("SeveData.wqr");
    ASSERT_TRUE(QFile::remove(save));
    ASSERT_TRUE(QDir().mkdir(save));
    game->show();
    dialogs->answers = {true, false}; // quit, then not without saving
    QTest::keyClick(game, Qt::Key_Escape);
    ASSERT_EQ(dialogs->shown.size(), 3) << dialogs->shown.join('\n').toStdString();
    EXPECT_TRUE(dialogs->shown[1].startsWith(QStringLiteral("error: ") + save + QStringLiteral(" に書き込めません")))
        << dialogs->shown[1].toStdString();
    EXPECT_TRUE(game->isVisible());
}

// The console's play button on a music file that is not there.
TEST_F(PathInGame, TheMusicFileThatIsNotThereIsNamedAsItIs)
{
    const QString music = N_FrmSystem1->N_StrPath1 + QStringLiteral("%2<b>曲.mid");
    N_FrmSystem1->show();
    N_FrmSystem1->N_EdiBgm1->setText(music);
    QTest::mouseClick(N_FrmSystem1->N_SpeBgm1, Qt::LeftButton);
    ASSERT_EQ(dialogs->shown.size(), 1) << dialogs->shown.join('\n').toStdString();
    EXPECT_EQ(dialogs->shown[0], QStringLiteral("error: MIDIファイル \"") + music + QStringLiteral("\" が見つかりません。"));
}

// Resting the pointer on an edit box that names no picture shows why, the
// box's file named as typed.
TEST_F(PathInGame, TheBoxPictureNamesItsFileAsItIs)
{
    game->N_MenEdit1Click();
    game->show();
    const QString missing = N_FrmSystem1->N_StrPath1 + QStringLiteral("%2<b>写真.jpg");
    game->Edit[0]->setText(missing);
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), game->Edit[0]->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(game->Edit[0], &hover);
    auto* shown = game->findChild<QLabel*>(QStringLiteral("boxPicture"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->text().contains(missing); }, 5000)) << shown->text().toStdString();
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
}

// The picture dialog's facts beside the preview name a file it cannot show as it is.
TEST(PathMessages, ThePictureDialogNamesAFileItCannotShowAsItIs)
{
    QTemporaryDir root;
    const QString folder = kFolders.last();
    ASSERT_TRUE(QDir(root.path()).mkdir(folder));
    const QString fifo = root.filePath(folder) + QStringLiteral("/%1<b>写真.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    edit::PictureDialog dialog(nullptr, QStringLiteral("JPEG(*.jpg)|*.jpg"), QSize(324, 324));
    dialog.setDirectory(root.filePath(folder));
    dialog.show();
    dialog.selectFile(fifo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.facts()->text().contains(fifo); }, 5000))
        << dialog.facts()->text().toStdString();
    EXPECT_EQ(dialog.facts()->textFormat(), Qt::PlainText);
}
