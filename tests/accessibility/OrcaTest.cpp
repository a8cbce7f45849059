#include "tests/accessibility/PrivateBus.h"
#include "rules/BoardGeometry.h"
#include "tests/support/GoldenShuffle.h"
#include "tests/support/XSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <csignal>
#include <iostream>

// The real program with the real screen reader: Orca on a private session
// bus (the ctest command runs this under dbus-run-session), speaking through
// speech-dispatcher into libao's null output, and writing what it speaks to
// its debug file.

namespace {

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

class Orca {
public:
    explicit Orca(XSession& x) : x_(x)
    {
        // Its own home: no one's settings, speech into nothing.
        const QString config = home_.filePath(QStringLiteral(".config"));
        QDir().mkpath(config + QStringLiteral("/speech-dispatcher"));
        QDir().mkpath(home_.filePath(QStringLiteral("orca")));
        write(home_.filePath(QStringLiteral(".libao")), "default_driver=null\n");
        write(config + QStringLiteral("/speech-dispatcher/speechd.conf"),
              "AudioOutputMethod \"libao\"\nDefaultModule espeak-ng\n"
              "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), x.env(QStringLiteral("XDG_RUNTIME_DIR")));
        // Its own words in English too, where the system's locale allows.
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        orca_.setProcessEnvironment(env);
        orca_.setStandardOutputFile(QProcess::nullDevice());
        orca_.setStandardErrorFile(QProcess::nullDevice());
        orca_.start(QStringLiteral("orca"), {QStringLiteral("--debug-file=") + log(), QStringLiteral("-u"),
                                             home_.filePath(QStringLiteral("orca")), QStringLiteral("--replace")});
    }
    ~Orca()
    {
        orca_.terminate();
        if (!orca_.waitForFinished(5000))
            orca_.kill();
        // The speech server it started went on its own; it leaves its id behind.
        QFile pid(x_.env(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
        if (pid.open(QIODevice::ReadOnly))
            if (const int id = pid.readAll().trimmed().toInt(); id > 0)
                ::kill(id, SIGTERM);
    }

    bool started() { return orca_.waitForStarted(5000); }

    // Everything spoken since the last call, in order.
    QStringList spoken()
    {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        static const QRegularExpression speech(QStringLiteral("SPEECH OUTPUT: '(.*)' ?\\{'established"));
        QStringList all;
        for (const QString& line : lines)
            if (const auto m = speech.match(line); m.hasMatch())
                all << m.captured(1);
        QStringList fresh = all.mid(seen_);
        seen_ = static_cast<int>(all.size());
        heard_ << fresh;
        return fresh;
    }

    // Waits until Orca has spoken words that start with `words`; gives what
    // it spoke meanwhile.
    QStringList waitFor(const QString& words, int ms)
    {
        QStringList meanwhile;
        XSession::waitFor(
            [&] {
                meanwhile << spoken();
                return std::any_of(meanwhile.begin(), meanwhile.end(),
                                   [&](const QString& s) { return s.startsWith(words); });
            },
            ms);
        return meanwhile;
    }

    QStringList heard() const { return heard_; }

private:
    QString log() const { return home_.filePath(QStringLiteral("orca-debug.txt")); }
    static void write(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }

    XSession& x_;
    QTemporaryDir home_;
    QProcess orca_;
    int seen_ = 0;
    QStringList heard_;
};

// How long Orca may take to speak what a key did. Qt hands each key to Orca
// before the game sees it and waits for its answer, up to D-Bus's 25 s when
// Orca is busy: on a loaded machine a key arrives late, never twice.
constexpr int kHeard = 40000;

bool said(const QStringList& spoken, const QString& words)
{
    return std::any_of(spoken.begin(), spoken.end(), [&](const QString& s) { return s.startsWith(words); });
}

} // namespace

TEST(EndToEndOrca, OrcaSpeaksThePickTheSwapThePauseAndTheCompletion)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_FALSE(x.env(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty()) << "run this under dbus-run-session";
    ASSERT_TRUE(keepAccessibilityBusHere());
    ASSERT_TRUE(x.startWindowManager());
    Orca orca(x);
    ASSERT_TRUE(orca.started()) << "orca could not be started";
    ASSERT_TRUE(said(orca.waitFor(QStringLiteral("Screen reader on"), 60000), QStringLiteral("Screen reader on")));

    x.setEnv(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    x.setEnv(QStringLiteral("LC_ALL"), QString());
    x.setEnv(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    ASSERT_TRUE(x.startGame());
    ASSERT_TRUE(x.waitForWindow(kTitle, 10000).isValid());
    ASSERT_TRUE(said(orca.waitFor(kTitle, kHeard), kTitle)) << orca.heard().join('\n').toStdString();

    // Return starts a round: the shuffle is said once it ends, and the cursor
    // comes to the top left cell.
    x.key(QStringLiteral("Return"));
    const QString shuffled = QStringLiteral("Shuffled. 0 of 36 pieces in place");
    ASSERT_TRUE(said(orca.waitFor(shuffled, kHeard), shuffled)) << orca.heard().join('\n').toStdString();

    // Cell 0 holds the piece of row 3, column 3, whose cell holds cell 0's.
    x.key(QStringLiteral("Return"));
    const QString picked = QStringLiteral("Picked row 1, column 1: piece of row 3, column 3");
    EXPECT_TRUE(said(orca.waitFor(picked, kHeard), picked)) << orca.heard().join('\n').toStdString();
    for (const char* key : {"Down", "Down", "Right", "Right"})
        x.key(QString::fromLatin1(key));
    const QString cursor = QStringLiteral("row 3, column 3: piece of row 1, column 1");
    EXPECT_TRUE(said(orca.waitFor(cursor, kHeard), cursor)) << orca.heard().join('\n').toStdString();
    x.key(QStringLiteral("Return"));
    const QString swapped = QStringLiteral("Swapped row 1, column 1 and row 3, column 3. row 1, column 1 in place. "
                                           "row 3, column 3 in place. 2 of 36 pieces in place");
    EXPECT_TRUE(said(orca.waitFor(swapped, kHeard), swapped)) << orca.heard().join('\n').toStdString();

    x.key(QStringLiteral("space"));
    EXPECT_TRUE(said(orca.waitFor(QStringLiteral("Paused"), kHeard), QStringLiteral("Paused")))
        << orca.heard().join('\n').toStdString();
    x.key(QStringLiteral("space"));
    const QString resumed = QStringLiteral("Resumed. 2 of 36 pieces in place");
    EXPECT_TRUE(said(orca.waitFor(resumed, kHeard), resumed)) << orca.heard().join('\n').toStdString();

    // The rest of the round by the mouse: keys go through Orca first, and a
    // long run of them while Orca speaks can leave it deaf to the game for a
    // while, which a player at a player's pace does not meet. The blind
    // player's whole round by keys is the AT-SPI test's.
    const QString id = x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QLatin1Char('^') + kTitle + QLatin1Char('$')})
                           .split('\n', Qt::SkipEmptyParts)
                           .value(0);
    const QRect area = x.clientRect(id);
    const QPoint board(area.left() + 158, area.bottom() + 1 - 480 + 88);
    std::vector<int> pieces = kGoldenShuffle;
    std::swap(pieces[0], pieces[14]); // the swap made by keys above
    for (int cell = 0; cell < 36; ++cell) {
        if (pieces[cell] == cell + 1)
            continue;
        const int from = static_cast<int>(std::find(pieces.begin(), pieces.end(), cell + 1) - pieces.begin());
        x.click(board.x() + board::cellX(cell) + 20, board.y() + board::cellY(cell) + 20);
        x.click(board.x() + board::cellX(from) + 20, board.y() + board::cellY(from) + 20);
        std::swap(pieces[cell], pieces[from]);
    }
    EXPECT_TRUE(said(orca.waitFor(QStringLiteral("Stage clear"), kHeard), QStringLiteral("Stage clear")))
        << orca.heard().join('\n').toStdString();
    const QString results = QStringLiteral("Time ");
    x.click(board.x() + 200, board.y() + 40);
    const QStringList end = orca.waitFor(results, kHeard);
    EXPECT_TRUE(said(end, results)) << orca.heard().join('\n').toStdString();
    EXPECT_TRUE(std::any_of(end.begin(), end.end(), [](const QString& s) { return s.contains(QLatin1String("New high score")); }))
        << end.join('\n').toStdString();

    // What Orca said, for the record of the run.
    std::cout << orca.heard().join('\n').toStdString() << std::endl;
}
