#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The X server a session runs on: Xvfb (with or without the Resize and Rotate
// extension) or Xorg's dummy driver, which switches modes as a monitor does.
enum class XServer { Xvfb, XvfbWithoutRandr, XorgDummy };

// The real program on a private X display, in a fresh copy of the default
// data directory: for end-to-end tests that click, type and take screenshots.
class XSession {
public:
    explicit XSession(XServer server = XServer::Xvfb, QSize screen = {1024, 768});
    ~XSession();

    bool ok() const { return ok_; }
    QString error() const { return error_; }
    QString dataPath(const QString& name) const { return data_.filePath(name); }
    QString display() const { return env_.value(QStringLiteral("DISPLAY")); }

    // Adds to the game's environment.
    void setEnv(const QString& name, const QString& value) { env_.insert(name, value); }
    QString env(const QString& name) const { return env_.value(name); }
    // The desktop's opener, replaced by one in `dir` that records each
    // document the game asks it to open; returns the record's path.
    QString recordOpenedDocuments(const QString& dir);
    // Starts openbox on the display and waits until it manages windows, for
    // tests of focus and minimising; false when it did not come up.
    bool startWindowManager();
    // Starts the game; false when it could not be started.
    bool startGame();
    // Starts another copy of the program on the display, in `directory`.
    bool startAnother(QProcess& game, const QString& directory) const;
    // Starts an installed launcher as a player would, with `home` as the home
    // directory and no data directory of its own set.
    bool startLauncher(const QString& launcher, const QString& home, const QStringList& args = {});
    qint64 gamePid() const { return game_.processId(); }
    // Waits for the game to end; returns its exit code, or -1 on a timeout.
    int waitForExit(int ms);
    bool running() const { return game_.state() != QProcess::NotRunning; }
    // Sends a signal to the game.
    void signal(int number);
    // Waits for the game to end; the signal that ended it, 0 when it exited
    // normally, or -1 on a timeout.
    int waitForSignalEnd(int ms);

    QImage screenshot();
    // Runs xdotool with these arguments; returns its standard output.
    QString xdotool(const QStringList& args);
    // Runs a program on the session's display; returns its standard output.
    QString command(const QString& program, const QStringList& args);
    // The first connected output's mode and place, as xrandr reads it ("640x480+0+0").
    QString outputMode();
    // The on-screen rectangle of the top-level window with this exact title.
    QRect windowRect(const QString& title);
    // The client area of the window with this xdotool id on the screen, as
    // xwininfo reads it: xdotool's geometry counts a reparenting window
    // manager's title bar twice.
    QRect clientRect(const QString& id);
    // The on-screen rectangle of the window with this xdotool id.
    QRect windowGeometry(const QString& id);
    // Polls the client area of that window until two readings in a row agree:
    // the window manager has placed it; whether it did within `ms`.
    bool waitForStableGeometry(const QString& id, int ms);
    // Polls for that window for up to `ms`; an empty rectangle if it never shows.
    QRect waitForWindow(const QString& title, int ms);
    // The title of the window that holds the keyboard focus.
    QString focusedWindowName();
    // Polls until the window titled `title` holds the keyboard focus, so that
    // the next key reaches it; whether it did within `ms`.
    bool waitForFocus(const QString& title, int ms);
    // Screenshots until two in a row agree within `region` (the whole screen
    // when empty): what is drawn has settled. The last one, settled or not.
    QImage waitForStableScreenshot(int ms, const QRect& region = {});
    // Polls until the screen within `region` differs from `before` (a copy of
    // that region): what a key or click brings has been drawn.
    bool waitForChange(const QRect& region, const QImage& before, int ms);
    // The text selected on the display (the primary selection).
    QString selection();
    void click(int x, int y);
    void key(const QString& name);

    static void sleepMs(int ms);
    // Polls `done` until it holds or `ms` have passed; whether it held.
    static bool waitFor(const std::function<bool()>& done, int ms);

private:
    bool start(const QString& program, const QProcessEnvironment& env, const QString& directory,
               const QStringList& args = {});

    QProcessEnvironment env_;
    QProcess server_;
    QProcess windowManager_;
    QProcess game_;
    QTemporaryDir data_;
    QTemporaryDir runtime_;
    bool ok_ = false;
    QString error_;
};
