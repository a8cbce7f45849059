#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The real program on a private Xvfb display, in a fresh copy of the default
// data directory: for end-to-end tests that click, type and take screenshots.
class XSession {
public:
    XSession();
    ~XSession();

    bool ok() const { return ok_; }
    QString error() const { return error_; }
    QString dataPath(const QString& name) const { return data_.filePath(name); }
    QString display() const { return env_.value(QStringLiteral("DISPLAY")); }

    // Starts the game; false when it could not be started.
    bool startGame();
    // Starts an installed launcher as a player would, with `home` as the home
    // directory and no data directory of its own set.
    bool startLauncher(const QString& launcher, const QString& home);
    // Waits for the game to end; returns its exit code, or -1 on a timeout.
    int waitForExit(int ms);
    bool running() const { return game_.state() != QProcess::NotRunning; }

    QImage screenshot();
    // Runs xdotool with these arguments; returns its standard output.
    QString xdotool(const QStringList& args);
    // The on-screen rectangle of the top-level window with this exact title.
    QRect windowRect(const QString& title);
    // Polls for that window for up to `ms`; an empty rectangle if it never shows.
    QRect waitForWindow(const QString& title, int ms);
    void click(int x, int y);
    void key(const QString& name);

    static void sleepMs(int ms);

private:
    bool start(const QString& program, const QProcessEnvironment& env, const QString& directory);

    QProcessEnvironment env_;
    QProcess xvfb_;
    QProcess game_;
    QTemporaryDir data_;
    QTemporaryDir runtime_;
    bool ok_ = false;
    QString error_;
};
