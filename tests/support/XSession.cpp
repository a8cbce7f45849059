/*
 * Drives a program on a private X server by running command-line tools against it and reading
 * their output. The constructor starts the server, learns its display number and fills a data
 * directory; the start methods then launch processes with env_, which carries that display. Input
 * goes through xdotool, and window positions and pixels come back from xdotool, xwininfo and
 * import. Since X clients act in their own time, the wait methods repeat such a reading until it
 * shows what is wanted or time runs out. Check ok() before using the rest.
 */
#include "tests/support/XSession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <utility>

namespace {

// Waits up to 15 seconds and reports no failure: a program that could not start gives an empty
// text, and one that is too slow gives what it has written so far and is killed when `p` is
// destroyed.
QString run(const QProcessEnvironment& env, const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(15000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

XSession::XSession(XServer server, QSize screen)
{
    env_ = QProcessEnvironment::systemEnvironment();
    // A platform inherited from the tester, such as "offscreen", would keep the game's windows off
    // this X server.
    env_.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env_.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    // The player's settings of this session only, never the tester's own.
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_.filePath(QStringLiteral("config")));

    // -displayfd lets the server pick a free display and tell us its number.
    // -noreset: the short-lived xdotool clients would otherwise reset the server
    // each time the last of them left, refusing the game's connection meanwhile.
    QString program = QStringLiteral("Xvfb");
    // Descriptor 1 is the server's standard output, which the loop below reads.
    QStringList args = {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")};
    if (server == XServer::XorgDummy) {
        program = QStringLiteral("Xorg");
        args << QStringLiteral("-config") << QStringLiteral(TAVRELON_DUMMY_XORG_CONF)
             << QStringLiteral("-logfile") << runtime_.filePath(QStringLiteral("Xorg.log"));
        server_.setStandardErrorFile(QProcess::nullDevice());
    } else {
        args << QStringLiteral("-screen") << QStringLiteral("0")
             << QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
        if (server == XServer::XvfbWithoutRandr)
            args << QStringLiteral("-extension") << QStringLiteral("RANDR");
    }
    server_.start(program, args);
    if (!server_.waitForStarted(5000)) {
        error_ = program + QStringLiteral(" could not be started: ") + server_.errorString();
        return;
    }
    QByteArray number;
    // The number may arrive in pieces, so only the newline marks it as complete: "1" and then
    // "2\n" make display :12. The 150 rounds of at most 100 ms give the server about 15 seconds,
    // and the loop ends early if it exits.
    for (int i = 0; i < 150 && !number.contains('\n') && server_.state() == QProcess::Running; ++i) {
        server_.waitForReadyRead(100);
        number += server_.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        error_ = program + QStringLiteral(" did not report its display");
        return;
    }
    env_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));

    // The game's data with its English files, for a game started in English.
    for (const QString& folder : {QString(), QStringLiteral("en/")}) {
        const QDir defaults(QStringLiteral(TAVRELON_DATA_DIR "/") + folder);
        // QFile::copy creates no directories, so the target folder has to exist before its files
        // are copied.
        QDir(data_.path()).mkpath(folder.isEmpty() ? QStringLiteral(".") : folder);
        for (const QString& name : defaults.entryList(QDir::Files))
            QFile::copy(defaults.filePath(name), data_.filePath(folder + name));
    }
    // Set last, so that each early return above leaves ok() false with error_ filled in.
    ok_ = true;
}

XSession::~XSession()
{
    // Clients go before the server they are connected to. All this happens in the body because the
    // temporary directories, declared after the processes, are destroyed before them.
    if (running()) {
        game_.kill();
        game_.waitForFinished(3000);
    }
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.terminate();
        if (!windowManager_.waitForFinished(3000))
            windowManager_.kill();
    }
    server_.terminate();
    if (!server_.waitForFinished(5000))
        server_.kill();
}

bool XSession::startWindowManager()
{
    // No configuration of the user's own: the system's defaults, the same everywhere.
    QProcessEnvironment env = env_;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_.filePath(QStringLiteral("config")));
    windowManager_.setProcessEnvironment(env);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    windowManager_.start(QStringLiteral("openbox"), {});
    if (!windowManager_.waitForStarted(5000))
        return false;
    // It names itself on the root window once it manages the screen.
    return waitFor(
        [this] {
            // xprop prints "window id # ..." for this property once it is set; until then the text
            // is missing and the poll goes on.
            return command(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"));
        },
        10000);
}

bool XSession::startGame() { return start(QStringLiteral(TAVRELON_PROGRAM), env_, data_.path()); }

// The caller owns `game`: the destructor, running() and the exit waits know only game_, so the
// caller must also see this copy ended.
bool XSession::startAnother(QProcess& game, const QString& directory) const
{
    game.setProcessEnvironment(env_);
    game.setWorkingDirectory(directory);
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QStringLiteral(TAVRELON_PROGRAM), {});
    return game.waitForStarted(5000);
}

bool XSession::startLauncher(const QString& launcher, const QString& home, const QStringList& args)
{
    QProcessEnvironment env = env_;
    env.insert(QStringLiteral("HOME"), home);
    // Without these, programs fall back to the standard places, which for data, configuration and
    // cache lie under `home`. XDG_CONFIG_HOME was set by the constructor and would otherwise win
    // over it. Only the local copy changes, so later starts keep env_ as it was.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS"})
        env.remove(QString::fromLatin1(name));
    return start(launcher, env, home, args);
}

bool XSession::start(const QString& program, const QProcessEnvironment& env, const QString& directory,
                     const QStringList& args)
{
    game_.setProcessEnvironment(env);
    game_.setWorkingDirectory(directory);
    // The game's output goes straight to the test's own, so there is nothing to read from game_.
    game_.setProcessChannelMode(QProcess::ForwardedChannels);
    game_.start(program, args);
    return game_.waitForStarted(5000);
}

// A game ended by a signal also gives -1; waitForSignalEnd tells the two apart. Ask once per run,
// since waitForFinished returns false for a process already known to have ended.
int XSession::waitForExit(int ms)
{
    if (!game_.waitForFinished(ms))
        return -1;
    return game_.exitStatus() == QProcess::NormalExit ? game_.exitCode() : -1;
}

// Needs a running game: processId() is 0 otherwise, which kill takes as the caller's own process
// group.
void XSession::signal(int number) { ::kill(static_cast<pid_t>(game_.processId()), number); }

int XSession::waitForSignalEnd(int ms)
{
    if (!game_.waitForFinished(ms))
        return -1;
    // For a process ended by a signal, Qt reports the signal as the exit code.
    return game_.exitStatus() == QProcess::CrashExit ? game_.exitCode() : 0;
}

QImage XSession::screenshot()
{
    const QString file = data_.filePath(QStringLiteral("screen.png"));
    // With the old file gone, a failed capture gives a null image rather than the previous screen.
    QFile::remove(file);
    run(env_, QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    QImage shot(file);
    return shot.convertToFormat(QImage::Format_RGB32);
}

QString XSession::xdotool(const QStringList& args) { return run(env_, QStringLiteral("xdotool"), args); }

QString XSession::command(const QString& program, const QStringList& args) { return run(env_, program, args); }

QString XSession::outputMode()
{
    // From "DUMMY0 connected primary 640x480+0+0 (normal ..." this takes "640x480+0+0". A
    // connected output that is switched off has no mode on its line and is passed over; with no
    // match the result is empty.
    static const QRegularExpression line(QStringLiteral(R"(^\S+ connected (?:primary )?(\d+x\d+\+\d+\+\d+))"),
                                         QRegularExpression::MultilineOption);
    return line.match(command(QStringLiteral("xrandr"), {QStringLiteral("--current")})).captured(1);
}

QRect XSession::windowRect(const QString& title)
{
    // xdotool reads the name as a regular expression, so the anchors demand the whole title, and
    // special characters in `title` act as a pattern. Of several matches the first is taken.
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
    const QString id = ids.split('\n', Qt::SkipEmptyParts).value(0);
    return id.isEmpty() ? QRect() : windowGeometry(id);
}

QRect XSession::windowGeometry(const QString& id)
{
    const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    QMap<QString, int> values;
    for (const QString& line : shell.split('\n', Qt::SkipEmptyParts)) {
        const QStringList kv = line.split('=');
        if (kv.size() == 2)
            values[kv[0]] = kv[1].toInt();
    }
    // Values that were not printed count as 0, so a window that has vanished gives an invalid
    // rectangle and waitForWindow keeps polling.
    return {values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT")};
}

QString XSession::recordOpenedDocuments(const QString& dir)
{
    QFile opener(QDir(dir).filePath(QStringLiteral("xdg-open")));
    if (opener.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Each argument goes on its own line and is appended, so the record grows over several
        // openings.
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$OPENED\"\n");
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
    }
    const QString record = QDir(dir).filePath(QStringLiteral("opened.txt"));
    setEnv(QStringLiteral("OPENED"), record);
    // Putting `dir` first makes this script win over the system's xdg-open. Only processes started
    // after this call see the change.
    setEnv(QStringLiteral("PATH"), dir + QLatin1Char(':') + env(QStringLiteral("PATH")));
    return record;
}

QRect XSession::clientRect(const QString& id)
{
    const QString info = command(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto value = [&](const char* name) {
        // "  Absolute upper-left X:  -3" reads as -3, for a window partly off the screen; a
        // missing line reads as 0.
        const QRegularExpression line(QStringLiteral("^\\s*") + QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"),
                                      QRegularExpression::MultilineOption);
        return line.match(info).captured(1).toInt();
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
}

bool XSession::waitForStableGeometry(const QString& id, int ms)
{
    QRect last = clientRect(id);
    return waitFor(
        [&] {
            const QRect now = clientRect(id);
            // The exchange stores the new reading and returns the one before, so neighbours are
            // compared: readings A, B, B succeed at the third.
            return std::exchange(last, now) == now;
        },
        ms);
}

QRect XSession::waitForWindow(const QString& title, int ms)
{
    QRect window;
    // Each poll overwrites `window`, so after a timeout it holds the last, invalid reading.
    waitFor([&] { return (window = windowRect(title)).isValid(); }, ms);
    return window;
}

QString XSession::focusedWindowName()
{
    return xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}).trimmed();
}

bool XSession::waitForFocus(const QString& title, int ms)
{
    return waitFor([&] { return focusedWindowName() == title; }, ms);
}

QImage XSession::waitForStableScreenshot(int ms, const QRect& region)
{
    QElapsedTimer waited;
    waited.start();
    // Only the comparison is cut down to `region`; the caller gets the full screen back.
    const auto part = [&](const QImage& shot) { return region.isEmpty() ? shot : shot.copy(region); };
    QImage last = screenshot();
    while (waited.elapsed() < ms) {
        QImage next = screenshot();
        const bool same = part(next) == part(last);
        last = std::move(next);
        if (same)
            break;
    }
    return last;
}

bool XSession::waitForChange(const QRect& region, const QImage& before, int ms)
{
    // `before` must be cut from a screenshot with the same `region`, as an image of another size
    // differs at once.
    return waitFor([&] { return screenshot().copy(region) != before; }, ms);
}

QString XSession::selection()
{
    return run(env_, QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
}

void XSession::click(int x, int y)
{
    // One call moves the pointer and then presses button 1, in screen coordinates rather than a
    // window's.
    xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
             QStringLiteral("1")});
}

void XSession::key(const QString& name) { xdotool({QStringLiteral("key"), name}); }

void XSession::sleepMs(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

bool XSession::waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        // The time is checked only after a failed try, so `done` runs at least once. With `ms` at
        // 250 and a quick `done`, the tries come at about 0, 100, 200 and 300 ms.
        if (waited.elapsed() > ms)
            return false;
        sleepMs(100);
    }
    return true;
}
