#include "platform/widgets/Surface.h"
#include "tests/e2e_startup/StartupMessages.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/WaylandSocket.h"
#include "tests/support/XSession.h"

#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QImage splashPicture()
{
    QFile file(QStringLiteral(TAVRELON_RES_DIR "/splash.jpg"));
    file.open(QIODevice::ReadOnly);
    platform::Surface s;
    s.loadJpeg(file.readAll(), file.fileName());
    return s.image();
}

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");
const QString kQuestion = QStringLiteral("確認");

// The stage's top-left cell on the board of the window at `window`.
bool firstCellShows(const QImage& shot, const QRect& window, const QImage& stage)
{
    const QPoint client(window.left(), window.bottom() + 1 - 480);
    return meanDifference(shot.copy(client.x() + 160, client.y() + 90, 50, 50), stage.copy(2, 2, 50, 50)) < 1.0;
}

} // namespace

TEST(EndToEnd, SplashThenSolvedBoardThenQuitWithSave)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    {
        QFile save(x.dataPath("SeveData.wqr"));
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate));
        save.write("250\r0\r1\r0\r0\r0\rextra");
    }
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(x.startGame());

    // The splash: centred, alone, for about two seconds.
    const QImage splash = splashPicture();
    const bool splashSeen = XSession::waitFor(
        [&] {
            const QImage shot = x.screenshot();
            return meanDifference(shot.copy((shot.width() - 412) / 2, (shot.height() - 230) / 2, 412, 230), splash) < 4;
        },
        1500 - int(clock.elapsed()));
    ASSERT_TRUE(splashSeen) << "no splash at the centre of the screen";
    EXPECT_FALSE(x.windowRect(kTitle).isValid()) << "main window shown during the splash";

    const QRect window = x.waitForWindow(kTitle, 8000);
    ASSERT_TRUE(window.isValid()) << "main window never appeared";
    EXPECT_GE(clock.elapsed(), 1900);

    // The solved board, piece by piece from 001.bmp, in a centred window.
    QImage stage(x.dataPath("001.bmp"));
    stage = stage.convertToFormat(QImage::Format_RGB32);
    QImage shot;
    XSession::waitFor([&] { return firstCellShows(shot = x.screenshot(), window, stage); }, 5000);
    EXPECT_NEAR(window.center().x(), shot.width() / 2, 2);
    EXPECT_NEAR(window.center().y(), shot.height() / 2, 2);
    const QPoint client(window.left(), window.bottom() + 1 - 480);
    for (int cell = 0; cell < 36; ++cell) {
        const int px = 2 + 54 * (cell / 6), py = 2 + 54 * (cell % 6);
        const QImage shown = shot.copy(client.x() + 158 + px, client.y() + 88 + py, 50, 50);
        EXPECT_LT(meanDifference(shown, stage.copy(px, py, 50, 50)), 1.0) << "cell " << cell;
    }

    // Escape asks; Enter answers Yes; the save file is written whole.
    x.xdotool({"mousemove", QString::number(window.center().x()), QString::number(window.center().y())});
    x.key("Escape");
    ASSERT_TRUE(x.waitForFocus(kQuestion, 5000)) << "no quit question";
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
    QFile save(x.dataPath("SeveData.wqr"));
    ASSERT_TRUE(save.open(QIODevice::ReadOnly));
    EXPECT_EQ(save.readAll(), QByteArray("250\r\n0\r\n1\r\n0\r\n0\r\n0\r\n"));
}

TEST(EndToEnd, AnErrorBoxOutlastingTheSplashStillLeadsToTheGame)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_TRUE(QFile::remove(x.dataPath("SeveData.wqr")));
    ASSERT_TRUE(x.startGame());
    // The missing save file is reported while the splash's two seconds run out;
    // only once they are past, and a margin for a window to map, does the
    // game's absence mean it waits for the box.
    XSession::sleepMs(3500);
    EXPECT_FALSE(x.windowRect(kTitle).isValid());
    x.key("Return");
    EXPECT_TRUE(x.waitForWindow(kTitle, 4000).isValid()) << "the game never appeared after the error box";
}

// A FIFO as save file used to hold the game in `open` before the splash was
// over, deaf to SIGTERM. Now it is refused by name and the game goes on, and
// a termination signal ends it.
TEST(EndToEnd, AFifoAsSaveFileIsRefusedAndTheGameStartsAndEndsOnSigterm)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QString save = x.dataPath("SeveData.wqr");
    ASSERT_TRUE(QFile::remove(save));
    ASSERT_EQ(::mkfifo(QFile::encodeName(save).constData(), 0600), 0);
    ASSERT_TRUE(x.startGame());

    // The error box carries the application's name as its caption; the splash
    // may too, and is told apart by its size.
    QString box;
    QRect boxRect;
    XSession::waitFor(
        [&] {
            for (const QString& id : x.xdotool({"search", "--onlyvisible", "--name", "^TavrelonKDQ$"})
                                         .split('\n', Qt::SkipEmptyParts)) {
                boxRect = x.windowGeometry(id);
                if (boxRect.size() != QSize(412, 230))
                    box = id;
            }
            return !box.isEmpty();
        },
        10000);
    ASSERT_FALSE(box.isEmpty()) << "no error box for the FIFO";
    // A triple click selects the box's text, which the display then holds.
    x.xdotool({"mousemove", QString::number(boxRect.left() + 70), QString::number(boxRect.top() + 17), "click",
               "--repeat", "3", "--delay", "50", "1"});
    XSession::waitFor([&] { return x.selection().contains("SeveData.wqr"); }, 3000);
    // The save file is read by its bare name from the data directory.
    EXPECT_TRUE(x.selection().contains("SeveData.wqr")) << x.selection().toStdString();
    x.xdotool({"windowfocus", "--sync", box});
    x.key("Return");

    ASSERT_TRUE(x.waitForWindow(kTitle, 8000).isValid()) << "the game never appeared";
    x.signal(SIGTERM);
    EXPECT_EQ(x.waitForSignalEnd(5000), SIGTERM) << "the game did not end on SIGTERM";
}

// A picture-set write or a save killed halfway leaves its hidden, marked new
// file beside the target; the next start clears those, and none of the
// player's backups.
TEST(EndToEnd, AStartClearsWhatAKilledWriteLeftBehind)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QStringList leftovers{".SeveData.wqr.tavrelon-Q1w2E3", ".003.bmp.tavrelon-a1B2c3",
                                ".Graphic1.bmp.tavrelon-zzzzzz"};
    const QStringList kept{"SeveData.wqr.backup", "001.bmp.before", "002.bmp.old123", "Graphic1.bmp.backup",
                           "SeveData.wqr.Q1w2E3", ".Window1.bmp.tavrelon-abc123"};
    for (const QString& name : leftovers + kept) {
        QFile file(x.dataPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("BM") == 2) << name.toStdString();
    }
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 15000).isValid()) << "the game never appeared";
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(x.dataPath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(x.dataPath(name))) << name.toStdString();
}

// The command line's two questions are answered without a display.
TEST(EndToEnd, HelpAndVersionAnswerWithoutADisplay)
{
    const struct {
        const char* argument;
        const char* output;
    } cases[] = {
        {"--help", "Usage: tavrelon [--help] [--version]\n"},
        {"-h", "Usage: tavrelon [--help] [--version]\n"},
        {"--version", "TavrelonKDQ 0.7\n"},
    };
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const auto& c : cases) {
        QProcess game;
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(data.path());
        game.start(QStringLiteral(TAVRELON_PROGRAM), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(game.waitForFinished(5000)) << c.argument;
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << c.argument;
        EXPECT_EQ(game.exitCode(), 0) << c.argument;
        EXPECT_TRUE(game.readAllStandardOutput().startsWith(c.output)) << c.argument;
        EXPECT_EQ(game.readAllStandardError(), QByteArray()) << c.argument;
        EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.argument;
    }
}

// A display the player forces that cannot work is named in one line with
// status 1, never handed to Qt, which would abort with a core dump.
TEST(EndToEnd, AForcedDisplayThatCannotWorkIsReportedInOneLine)
{
    const struct {
        const char* platform;
        const char* waylandDisplay;
        const char* x11Display;
        const char* message;
    } cases[] = {
        {"wayland", "wayland-gone", "", "TavrelonKDQ: QT_QPA_PLATFORM=wayland: cannot open Wayland display wayland-gone"},
        {"wayland", "", ":4711", "TavrelonKDQ: QT_QPA_PLATFORM=wayland: cannot open Wayland display wayland-0"},
        {"xcb", "", ":4711", "TavrelonKDQ: QT_QPA_PLATFORM=xcb: cannot open display :4711"},
        {"eglfs", "", ":4711", "TavrelonKDQ: QT_QPA_PLATFORM=eglfs: eglfs is not a display this game can use"},
    };
    QTemporaryDir data, runtime;
    for (const auto& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.waylandDisplay));
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.x11Display));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess game;
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(data.path());
        game.start(QStringLiteral(TAVRELON_PROGRAM), {});
        ASSERT_TRUE(game.waitForFinished(5000)) << c.platform;
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << c.platform;
        EXPECT_EQ(game.exitCode(), 1) << c.platform;
        const QByteArray error = game.readAllStandardError();
        EXPECT_TRUE(error.startsWith(c.message)) << error.toStdString();
        EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    }
}

// A second start on the same data directory brings the running game forward
// and leaves at once, writing nothing; a game on another directory runs beside.
TEST(EndToEnd, OneGamePerDataDirectory)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_TRUE(x.startWindowManager()) << "openbox did not come up";
    const QByteArray saved("250\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
    {
        QFile save(x.dataPath("SeveData.wqr"));
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate) && save.write(saved) == saved.size());
    }
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 15000).isValid()) << "the first game never appeared";
    const auto windowOf = [&x](qint64 pid) {
        return x.xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "^" + kTitle + "$"})
            .trimmed();
    };
    const QString first = windowOf(x.gamePid());
    ASSERT_FALSE(first.isEmpty());

    // Another player's directory: a game of its own, which takes the focus.
    QTemporaryDir otherData;
    for (const QString& name : QDir(QStringLiteral(TAVRELON_DATA_DIR)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(TAVRELON_DATA_DIR "/") + name, otherData.filePath(name));
    QProcess other;
    ASSERT_TRUE(x.startAnother(other, otherData.path()));
    QString otherWindow;
    XSession::waitFor([&] { return !(otherWindow = windowOf(other.processId())).isEmpty(); }, 15000);
    ASSERT_FALSE(otherWindow.isEmpty()) << "the game on another directory never appeared";
    x.xdotool({"windowactivate", "--sync", otherWindow});
    ASSERT_EQ(x.xdotool({"getactivewindow"}).trimmed(), otherWindow);

    const QDateTime written = QFileInfo(x.dataPath("SeveData.wqr")).lastModified();
    // Started from the desktop's menu, with launch feedback the second start
    // ends, since it maps no window of its own.
    StartupMessages feedback(x.display().toStdString());
    ASSERT_TRUE(feedback.ok());
    const std::string id = "tavrelon-menu-start-0123456789_TIME4711";
    x.setEnv("DESKTOP_STARTUP_ID", QString::fromStdString(id));
    QProcess second;
    ASSERT_TRUE(x.startAnother(second, x.dataPath(".")));
    EXPECT_TRUE(second.waitForFinished(5000)) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(feedback.take(), std::vector<std::string>{"remove: ID=" + id});
    const auto activeBecomes = [&x](const QString& window) {
        QString active;
        XSession::waitFor([&] { return (active = x.xdotool({"getactivewindow"}).trimmed()) == window; }, 3000);
        return active;
    };
    EXPECT_EQ(activeBecomes(first), first) << "the running game did not come forward";
    EXPECT_TRUE(x.running());

    // Minimised, it comes back up.
    x.xdotool({"windowminimize", "--sync", first});
    ASSERT_TRUE(windowOf(x.gamePid()).isEmpty());
    QProcess third;
    ASSERT_TRUE(x.startAnother(third, x.dataPath(".")));
    EXPECT_TRUE(third.waitForFinished(5000)) << "the third start did not end";
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(activeBecomes(first), first) << "the minimised game did not come back";
    EXPECT_EQ(windowOf(x.gamePid()), first);
    EXPECT_EQ(other.state(), QProcess::Running);
    QFile save(x.dataPath("SeveData.wqr"));
    ASSERT_TRUE(save.open(QIODevice::ReadOnly));
    EXPECT_EQ(save.readAll(), saved);
    EXPECT_EQ(QFileInfo(save).lastModified(), written);
    for (QProcess* start : {&second, &third}) {
        start->kill();
        start->waitForFinished(3000);
    }
    other.kill();
    other.waitForFinished(3000);
}

namespace {

// The game's environment on the session's display, for a start of its own.
QProcessEnvironment gameEnvironment(const XSession& x)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const char* name : {"DISPLAY", "XDG_RUNTIME_DIR", "SDL_AUDIODRIVER"})
        env.insert(QString::fromLatin1(name), x.env(QString::fromLatin1(name)));
    return env;
}

} // namespace

// A lock left in a shared home by a game on another machine: no start here
// can tell whether that game still runs. The start says at once which machine
// and process hold it and which file to remove, in a box and on its error
// output, leaves the lock as it is and ends as a refused second start does.
TEST(EndToEnd, ALockHeldOnAnotherMachineIsNamedWithTheFileToRemove)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QByteArray held("4242\ntavrelon\nanother-machine.example\n");
    QFile lock(x.dataPath("TavrelonKDQ.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly) && lock.write(held) == held.size());
    lock.close();
    QProcess game;
    game.setProcessEnvironment(gameEnvironment(x));
    game.setWorkingDirectory(x.dataPath("."));
    game.start(QStringLiteral(TAVRELON_PROGRAM), {});
    ASSERT_TRUE(game.waitForStarted(5000));
    QString box;
    XSession::waitFor(
        [&] {
            box = x.xdotool({"search", "--onlyvisible", "--name", "^TavrelonKDQ$"}).split('\n', Qt::SkipEmptyParts).value(0);
            return !box.isEmpty();
        },
        10000);
    ASSERT_FALSE(box.isEmpty()) << "no box for the lock";
    EXPECT_FALSE(x.windowRect(kTitle).isValid()) << "the game started beside the other machine's";
    x.xdotool({"windowfocus", "--sync", box});
    x.key("Return");
    ASSERT_TRUE(game.waitForFinished(5000)) << "the start did not end";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(game.readAllStandardError());
    for (const QString& part : {QStringLiteral("another-machine.example"), QStringLiteral("4242"),
                                QDir(QDir(x.dataPath(".")).canonicalPath()).filePath("TavrelonKDQ.lock")})
        EXPECT_TRUE(error.contains(part)) << part.toStdString() << " not in: " << error.toStdString();
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readAll(), held);
}

// A data directory whose name is in another encoding than UTF-8 (Latin-1
// here): the game takes its lock there, reads the installed defaults it does
// not hold and writes its save there at the end.
TEST(EndToEnd, ADataDirectoryNamedInAnyBytesWorks)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    QTemporaryDir parent;
    const QByteArray raw = QFile::encodeName(parent.path()) + "/spiel-\xe4\xf6";
    ASSERT_EQ(::mkdir(raw.constData(), 0700), 0);
    const QByteArray saved("250\r\n0\r\n0\r\n1\r\n0\r\n0\r\n");
    {
        std::FILE* save = std::fopen((raw + "/SeveData.wqr").constData(), "wb");
        ASSERT_NE(save, nullptr);
        ASSERT_EQ(std::fwrite(saved.constData(), 1, size_t(saved.size()), save), size_t(saved.size()));
        std::fclose(save);
    }
    // The shell is given the name as escapes: a text argument could not carry it.
    QString escaped;
    for (const char c : raw)
        escaped += (static_cast<unsigned char>(c) < 0x80 && c != '\\')
                       ? QString(QLatin1Char(c))
                       : QStringLiteral("\\0%1").arg(static_cast<unsigned char>(c), 3, 8, QLatin1Char('0'));
    QProcessEnvironment env = gameEnvironment(x);
    env.insert(QStringLiteral("TAVRELON_DEFAULT_DATA"), QStringLiteral(TAVRELON_DATA_DIR));
    QProcess game;
    game.setProcessEnvironment(env);
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QStringLiteral("/bin/sh"), {"-c", "cd \"$(printf '%b' \"$1\")\" && exec \"$2\"", "sh", escaped,
                                           QStringLiteral(TAVRELON_PROGRAM)});
    ASSERT_TRUE(game.waitForStarted(5000));
    const QRect window = x.waitForWindow(kTitle, 15000);
    ASSERT_TRUE(window.isValid()) << "the game never appeared";
    EXPECT_EQ(::access((raw + "/TavrelonKDQ.lock").constData(), F_OK), 0) << "no lock in the directory";

    // The board shows the installed first stage.
    const QImage stage = QImage(QStringLiteral(TAVRELON_DATA_DIR "/001.bmp")).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(XSession::waitFor([&] { return firstCellShows(x.screenshot(), window, stage); }, 5000));

    x.xdotool({"windowfocus", "--sync", x.xdotool({"search", "--onlyvisible", "--name", "^" + kTitle + "$"}).trimmed()});
    x.key("Escape");
    ASSERT_TRUE(x.waitForFocus(kQuestion, 5000)) << "no quit question";
    x.key("Return");
    ASSERT_TRUE(game.waitForFinished(5000)) << "the game did not end";
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_NE(::access((raw + "/TavrelonKDQ.lock").constData(), F_OK), 0) << "the lock outlived the game";
    std::FILE* save = std::fopen((raw + "/SeveData.wqr").constData(), "rb");
    ASSERT_NE(save, nullptr);
    char bytes[64] = {};
    const size_t read = std::fread(bytes, 1, sizeof bytes, save);
    std::fclose(save);
    EXPECT_EQ(QByteArray(bytes, qsizetype(read)), saved);
    ::unlink((raw + "/SeveData.wqr").constData());
    ::rmdir(raw.constData());
}

// A player's directory from the days when the launcher copied every default
// into it: the copies the player never changed give way to the installed
// version's files, and what the player wrote stays and is what the game reads.
TEST(EndToEnd, InstalledDefaultsReachThePlayerAndThePlayersFilesStay)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QDir shipped(QStringLiteral(TAVRELON_DATA_DIR));
    // The new version: the build's defaults with another help page and music.
    QTemporaryDir installed, home, bin;
    for (const QString& name : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), installed.filePath(name)));
    for (const char* name : {"Help1.html", "Tavrelon01.mid"}) {
        QFile file(installed.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::Append) && file.write("\n") == 1);
    }
    // The player's directory: the old copies, a stage picture of the player's own, a save.
    const QString data = home.filePath(".local/share/tavrelon");
    ASSERT_TRUE(QDir().mkpath(data));
    for (const QString& name : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), data + '/' + name));
    QImage own(324, 324, QImage::Format_RGB32);
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            own.setPixel(x, y, qRgb(x * 255 / 323, y * 255 / 323, (x ^ y) & 255));
    ASSERT_TRUE(QFile::remove(data + "/001.bmp"));
    ASSERT_TRUE(own.save(data + "/001.bmp", "BMP"));
    const QByteArray saved("250\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    {
        QFile save(data + "/SeveData.wqr");
        ASSERT_TRUE(save.open(QIODevice::WriteOnly | QIODevice::Truncate) && save.write(saved) == saved.size());
    }
    // The desktop's opener records the page it is given.
    const QString opened = x.recordOpenedDocuments(bin.path());

    ASSERT_TRUE(x.startLauncher(QStringLiteral(TAVRELON_LAUNCHER), home.path(),
                                {QStringLiteral(TAVRELON_PROGRAM), installed.path(), QStringLiteral(TAVRELON_SHIPPED_SUMS)}));
    const QRect window = x.waitForWindow(kTitle, 15000);
    ASSERT_TRUE(window.isValid()) << "the game never appeared";
    EXPECT_EQ(QDir(data).entryList(QDir::Files), (QStringList{"001.bmp", "SeveData.wqr", "TavrelonKDQ.lock"}));

    // The board shows the player's picture.
    EXPECT_TRUE(XSession::waitFor([&] { return firstCellShows(x.screenshot(), window, own); }, 5000));

    // The help page is the installed version's.
    x.xdotool({"windowfocus", "--sync", x.xdotool({"search", "--onlyvisible", "--name", "^" + kTitle + "$"}).trimmed()});
    x.key("F1");
    XSession::waitFor([&] { return QFileInfo(opened).size() > 0; }, 5000);
    QFile record(opened);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly)) << "the opener was never started";
    EXPECT_EQ(record.readAll().trimmed(), QUrl::fromLocalFile(installed.filePath("Help1.html")).toEncoded());

    // Quitting writes the save in the player's directory and nothing else.
    x.key("Escape");
    ASSERT_TRUE(x.waitForFocus(kQuestion, 5000)) << "no quit question";
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden), (QStringList{"001.bmp", "SeveData.wqr"}));
    EXPECT_EQ(QImage(data + "/001.bmp").convertToFormat(QImage::Format_RGB32), own);
    QFile save(data + "/SeveData.wqr");
    ASSERT_TRUE(save.open(QIODevice::ReadOnly));
    EXPECT_EQ(save.readAll(), saved);
}

// A Wayland session whose compositor socket is missing: the game opens its
// windows through XWayland instead of aborting.
TEST(EndToEnd, AMissingWaylandSocketFallsBackToX11)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    x.setEnv("XDG_SESSION_TYPE", "wayland");
    x.setEnv("WAYLAND_DISPLAY", "wayland-gone");
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 10000).isValid()) << "the game never showed its window on X11";
    x.key("Escape");
    ASSERT_TRUE(x.waitForFocus(kQuestion, 5000)) << "no quit question";
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
}

// A Wayland socket that is no compositor: one that takes the connection and
// says nothing, on which Qt would wait for ever, and one that hangs up at
// once, which would end the game. The socket is given two seconds and the game
// opens its windows on X11; without X it says so in one line.
TEST(EndToEnd, AWaylandSocketThatGivesNoAnswerFallsBackToX11)
{
    for (const WaylandPeer peer : {WaylandPeer::Mute, WaylandPeer::HangsUp}) {
        const char* kind = peer == WaylandPeer::Mute ? "mute" : "hangs up";
        XSession x;
        ASSERT_TRUE(x.ok()) << x.error().toStdString();
        WaylandSocket socket(x.env("XDG_RUNTIME_DIR") + "/wayland-1", peer);
        x.setEnv("WAYLAND_DISPLAY", "wayland-1");
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(x.startGame());
        ASSERT_TRUE(x.waitForWindow(kTitle, 10000).isValid()) << kind << ": the game never showed its window on X11";
        // The two seconds of the socket and the splash's two.
        EXPECT_LT(clock.elapsed(), 7000) << kind;
        x.key("Escape");
        ASSERT_TRUE(x.waitForFocus(kQuestion, 5000)) << kind << ": no quit question";
        x.key("Return");
        EXPECT_EQ(x.waitForExit(5000), 0) << kind;

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), x.env("XDG_RUNTIME_DIR"));
        QTemporaryDir data;
        QProcess game;
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(data.path());
        game.start(QStringLiteral(TAVRELON_PROGRAM), {});
        ASSERT_TRUE(game.waitForFinished(5000)) << kind << ": the game waits on the socket";
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << kind;
        EXPECT_EQ(game.exitCode(), 1) << kind;
        const QByteArray error = game.readAllStandardError();
        EXPECT_TRUE(error.startsWith("TavrelonKDQ: cannot open Wayland display wayland-1 (no compositor answers at "))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(", and DISPLAY is not set for XWayland.\n")) << error.toStdString();
    }
}

// On a Wayland desktop with Qt's Wayland plugin the game runs natively: a
// headless compositor and no X display; the client's protocol log shows the
// main window's title.
TEST(EndToEnd, RunsNativelyOnWayland)
{
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess compositor;
    compositor.setProcessEnvironment(env);
    compositor.setStandardOutputFile(QProcess::nullDevice());
    compositor.setStandardErrorFile(QProcess::nullDevice());
    compositor.start(QStringLiteral("weston"), {"--backend=headless-backend.so", "--socket=wayland-game", "--no-config",
                                                "--idle-time=0"});
    ASSERT_TRUE(compositor.waitForStarted(5000)) << compositor.errorString().toStdString();
    XSession::waitFor([&] { return QFile::exists(runtime.filePath("wayland-game")); }, 5000);
    ASSERT_TRUE(QFile::exists(runtime.filePath("wayland-game"))) << "the compositor made no socket";

    QTemporaryDir data;
    for (const QString& name : QDir(QStringLiteral(TAVRELON_DATA_DIR)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(TAVRELON_DATA_DIR "/") + name, data.filePath(name));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("XDG_SESSION_TYPE"));  // the game, not Qt, picks Wayland
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-game"));
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    QProcess game;
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(data.path());
    game.start(QStringLiteral(TAVRELON_PROGRAM), {});
    ASSERT_TRUE(game.waitForStarted(5000));
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    const QByteArray title = "set_title(\"" + kTitle.toUtf8() + "\")";
    while (!log.contains(title) && game.state() == QProcess::Running && clock.elapsed() < 15000) {
        game.waitForReadyRead(200);
        log += game.readAllStandardError();
    }
    EXPECT_TRUE(log.contains(title)) << "no main window on Wayland";
    EXPECT_EQ(game.state(), QProcess::Running);
    game.terminate();
    EXPECT_TRUE(game.waitForFinished(5000));
    compositor.terminate();
    compositor.waitForFinished(5000);
}
