#include "rules/BoardGeometry.h"
#include "tests/support/GoldenShuffle.h"
#include "tests/support/XSession.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// The real program as a screen reader finds it over AT-SPI: the ctest command
// runs this on a private session bus; the reader is a pyatspi script.

namespace {

const QString kTitle = QStringLiteral("TavrelonKDQ Ver 0.7");

struct Tree {
    QStringList nodes;           // "role\tname\tdescription"
    QStringList tables;          // "name\trows\tcolumns\tchildren"
    QMap<int, QString> cells;    // cell number (down the columns) -> "role\tdescription"
    QMap<int, QString> states;   // cell number -> "focused", "selected", both or none
    QStringList changes;         // announced descriptions: "role\tname\tdescription"
    QStringList focused;         // objects focused: "role\tname"
    bool hasNode(const QString& role, const QString& name) const
    {
        return std::any_of(nodes.begin(), nodes.end(),
                           [&](const QString& n) { return n.startsWith(role + '\t' + name + '\t'); });
    }
    bool hasName(const QString& name) const
    {
        return std::any_of(nodes.begin(), nodes.end(), [&](const QString& n) { return n.section('\t', 1, 1) == name; });
    }
    QString descriptionOf(const QString& name) const
    {
        for (const QString& n : nodes) {
            const QStringList f = n.split('\t');
            if (f.value(1) == name)
                return f.value(2);
        }
        return QStringLiteral("(no such object)");
    }
};

QStringList readerArguments(const XSession& x)
{
    return {QStringLiteral(TAVRELON_ATSPI_SCRIPT), QString::number(x.gamePid()), QStringLiteral("20")};
}

Tree parseTree(const QString& out)
{
    Tree t;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QString kind = line.section('\t', 0, 0);
        const QString rest = line.section('\t', 1);
        if (kind == QLatin1String("node"))
            t.nodes << rest;
        else if (kind == QLatin1String("table"))
            t.tables << rest;
        else if (kind == QLatin1String("cell")) {
            const QStringList f = rest.split('\t');
            const int cell = f.value(1).toInt() * 6 + f.value(0).toInt();
            t.cells.insert(cell, f.value(2) + '\t' + f.value(3));
            t.states.insert(cell, f.value(4));
        } else if (kind == QLatin1String("changed"))
            t.changes << rest;
        else if (kind == QLatin1String("focused"))
            t.focused << rest;
    }
    return t;
}

Tree readTree(XSession& x) { return parseTree(x.command(QStringLiteral(TAVRELON_SYSTEM_PYTHON), readerArguments(x))); }

QString cellLine(int cell, bool home)
{
    return QStringLiteral("table cell\t%1行 %2列 %3")
        .arg(cell % 6 + 1)
        .arg(cell / 6 + 1)
        .arg(home ? QStringLiteral("正しい位置") : QStringLiteral("違う位置"));
}

// The real program with its accessibility on, as a screen reader finds it;
// where its main window stands.
void startForReaders(XSession& x, QRect& window)
{
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_FALSE(x.env(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty()) << "run this under dbus-run-session";
    x.setEnv(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    ASSERT_TRUE(x.startGame());
    window = x.waitForWindow(kTitle, 10000);
    ASSERT_TRUE(window.isValid()) << "main window never appeared";
}

} // namespace

TEST(EndToEnd, AScreenReaderFindsNamedButtonsNumbersAndTheBoardTable)
{
    XSession x;
    QRect window;
    ASSERT_NO_FATAL_FAILURE(startForReaders(x, window));

    Tree t = readTree(x);
    ASSERT_FALSE(t.nodes.isEmpty()) << "the program never appeared on the accessibility bus";
    EXPECT_TRUE(t.hasNode(QStringLiteral("frame"), kTitle));
    for (const char* name : {"ギブアップ", "書き込み", "キャンセル", "次のページ", "参照"})
        EXPECT_TRUE(t.hasNode(QStringLiteral("push button"), QString::fromUtf8(name))) << name;
    EXPECT_EQ(t.descriptionOf(QStringLiteral("残り時間")), QStringLiteral("000"));
    EXPECT_EQ(t.descriptionOf(QStringLiteral("スコア")), QStringLiteral("0"));
    EXPECT_EQ(t.descriptionOf(QStringLiteral("ハイスコア")), QStringLiteral("0"));
    EXPECT_EQ(t.descriptionOf(QStringLiteral("ステージ")), QStringLiteral("1"));
    ASSERT_EQ(t.tables, QStringList{QStringLiteral("パズルの盤面\t6\t6\t36")});
    ASSERT_EQ(t.cells.size(), 36);
    for (int cell = 0; cell < 36; ++cell)
        EXPECT_EQ(t.cells.value(cell), cellLine(cell, true)) << "cell " << cell;

    // A round: after the shuffle the cells tell which pieces are home.
    const QPoint board(window.left() + 158, window.bottom() + 1 - 480 + 88);
    x.click(board.x() + 162, board.y() + 162);
    x.xdotool({"mousemove", QString::number(window.left() + 60), QString::number(window.bottom() + 1 - 420)});
    XSession::sleepMs(2500);

    // The reader listens while the clock runs, the keyboard's cursor moves, a
    // swap brings cell 0's piece home and Space pauses the round.
    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    reader.setProcessEnvironment(env);
    reader.start(QStringLiteral(TAVRELON_SYSTEM_PYTHON), readerArguments(x) << QStringLiteral("3"));
    QByteArray heard;
    while (!heard.contains("listening\n") && reader.waitForReadyRead(20000))
        heard += reader.readAllStandardOutput();
    ASSERT_TRUE(heard.contains("listening\n")) << "the reader did not start listening";
    x.key(QStringLiteral("Right"));
    x.key(QStringLiteral("Down"));
    const int from = static_cast<int>(std::find(kGoldenShuffle.begin(), kGoldenShuffle.end(), 1) - kGoldenShuffle.begin());
    x.click(board.x() + board::cellX(0) + 20, board.y() + board::cellY(0) + 20);
    XSession::sleepMs(100);
    x.click(board.x() + board::cellX(from) + 20, board.y() + board::cellY(from) + 20);
    XSession::sleepMs(300);
    x.key(QStringLiteral("space"));
    ASSERT_TRUE(reader.waitForFinished(20000));
    heard += reader.readAllStandardOutput();
    t = parseTree(QString::fromUtf8(heard));

    // Before the swap the cells told which pieces the shuffle left home.
    for (int cell = 0; cell < 36; ++cell)
        EXPECT_EQ(t.cells.value(cell), cellLine(cell, kGoldenShuffle[cell] == cell + 1)) << "cell " << cell;
    // The swapped cells and the pause were announced as they changed; the
    // clock is read, not announced at every tick.
    const auto announced = [&](const QString& prefix) {
        return std::any_of(t.changes.begin(), t.changes.end(), [&](const QString& c) { return c.startsWith(prefix); });
    };
    EXPECT_TRUE(announced(QStringLiteral("table cell\t1行 1列 正しい位置\t1行 1列 正しい位置")))
        << t.changes.join('\n').toStdString();
    EXPECT_TRUE(announced(QStringLiteral("table\tパズルの盤面\t一時停止中"))) << t.changes.join('\n').toStdString();
    for (const char* tick : {"29", "28"})
        EXPECT_FALSE(announced(QStringLiteral("label\t残り時間\t") + tick)) << t.changes.join('\n').toStdString();
    // The cursor's cell was focused as the arrows moved it: right, then down.
    const QString cursorCell = cellLine(7, kGoldenShuffle[7] == 8).section('\t', 1);
    EXPECT_TRUE(t.focused.contains(QStringLiteral("table cell\t") + cursorCell)) << t.focused.join('\n').toStdString();

    // Read afresh, the cells say the same, the cursor's is focused and the
    // board says it is paused.
    t = readTree(x);
    EXPECT_EQ(t.cells.value(0), cellLine(0, true));
    EXPECT_EQ(t.cells.value(from), cellLine(from, kGoldenShuffle[0] == from + 1));
    EXPECT_EQ(t.states.value(7), QStringLiteral("focused"));
    EXPECT_EQ(t.states.value(0), QString());
    EXPECT_EQ(t.descriptionOf(QStringLiteral("パズルの盤面")), QStringLiteral("一時停止中"));
    EXPECT_TRUE(t.hasNode(QStringLiteral("progress bar"), QStringLiteral("ライフ")));

    // Resumed and left alone, the round runs out after its 300 ticks of 400 ms:
    // the board says so, and the picture over it is named.
    x.key(QStringLiteral("space"));
    XSession::sleepMs(110000);
    QElapsedTimer waited;
    waited.start();
    do {
        t = readTree(x);
        if (t.descriptionOf(QStringLiteral("パズルの盤面")) == QStringLiteral("ゲームオーバー"))
            break;
        XSession::sleepMs(2000);
    } while (waited.elapsed() < 60000);
    EXPECT_EQ(t.descriptionOf(QStringLiteral("パズルの盤面")), QStringLiteral("ゲームオーバー"));
    EXPECT_TRUE(t.hasNode(QStringLiteral("image"), QStringLiteral("ゲームオーバー")));
}

// A reader's press on a picture button returns at once, though the button asks
// a question: the click comes after the call, and the question then shows.
TEST(EndToEnd, AReadersPressOnAPictureButtonReturnsAtOnce)
{
    XSession x;
    QRect window;
    ASSERT_NO_FATAL_FAILURE(startForReaders(x, window));

    // A round, so that giving up asks.
    const QPoint board(window.left() + 158, window.bottom() + 1 - 480 + 88);
    x.click(board.x() + 162, board.y() + 162);
    XSession::sleepMs(2500);

    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    reader.setProcessEnvironment(env);
    reader.start(QStringLiteral(TAVRELON_SYSTEM_PYTHON),
                 {QStringLiteral(TAVRELON_ATSPI_PRESS_SCRIPT), QString::number(x.gamePid()), QStringLiteral("20"),
                  QStringLiteral("ギブアップ"), QStringLiteral("ギブアップしますか？")});
    ASSERT_TRUE(reader.waitForFinished(60000)) << "the reader hung";
    const QString out = QString::fromUtf8(reader.readAllStandardOutput());
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();

    double seconds = -1;
    bool seen = false;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("pressed\t")))
            seconds = line.section('\t', 1).toDouble();
        seen = seen || line.startsWith(QLatin1String("seen\t"));
    }
    EXPECT_FALSE(out.contains(QLatin1String("failed\t"))) << out.toStdString();
    ASSERT_GE(seconds, 0) << out.toStdString();
    EXPECT_LT(seconds, 1.0) << "the press kept the reader waiting";
    EXPECT_TRUE(seen) << "the give-up question never showed: " << out.toStdString();
}

// The player's locale picks the language: an English desktop gets the menus,
// the quit question and Qt's own buttons in English, a Japanese one (or the
// plain C locale) the game as written.
TEST(EndToEnd, TheMenusAndTheQuitQuestionSpeakThePlayersLanguage)
{
    const struct {
        const char* language;
        const char* lang;
        QStringList menus;
        QString question;
        QStringList buttons;
    } cases[] = {
        {"", "en_US.UTF-8", {"Exit", "Options", "System info", "Help"}, "Confirm", {"Yes", "No"}},
        {"de:ja", "ja_JP.UTF-8", {"Exit", "Options", "System info", "Help"}, "Confirm", {"Yes", "No"}},
        {"ja", "en_US.UTF-8", {"終了（X）", "ｵﾌﾟｼｮﾝ(O)", "ｼｽﾃﾑ情報(Ｓ)", "ﾍﾙﾌﾟ(H)"}, "確認", {"はい(Y)", "いいえ(N)"}},
        {"", "C", {"終了（X）", "ｵﾌﾟｼｮﾝ(O)", "ｼｽﾃﾑ情報(Ｓ)", "ﾍﾙﾌﾟ(H)"}, "確認", {"はい(Y)", "いいえ(N)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + c.language + " LANG=" + c.lang);
        XSession x;
        x.setEnv(QStringLiteral("LANGUAGE"), QString::fromUtf8(c.language));
        x.setEnv(QStringLiteral("LC_ALL"), QString());
        x.setEnv(QStringLiteral("LC_MESSAGES"), QString());
        x.setEnv(QStringLiteral("LANG"), QString::fromUtf8(c.lang));
        QRect window;
        ASSERT_NO_FATAL_FAILURE(startForReaders(x, window));
        Tree t = readTree(x);
        for (const QString& menu : c.menus)
            EXPECT_TRUE(t.hasName(menu)) << menu.toStdString() << " not among\n" << t.nodes.join('\n').toStdString();

        // Alt+X, the exit item's letter in both languages, asks the question;
        // a click on the title picture gives the window the keyboard first.
        x.click(window.left() + 100, window.bottom() + 1 - 480 + 60);
        XSession::sleepMs(300);
        x.key(QStringLiteral("alt+x"));
        QElapsedTimer waited;
        waited.start();
        do {
            t = readTree(x);
        } while (!t.hasName(c.question) && waited.elapsed() < 10000);
        EXPECT_TRUE(t.hasName(c.question)) << "no question titled " << c.question.toStdString() << " among\n"
                                           << t.nodes.join('\n').toStdString();
        for (const QString& button : c.buttons)
            EXPECT_TRUE(t.hasNode(QStringLiteral("push button"), button)) << button.toStdString();
        x.key(QStringLiteral("Escape"));
    }
}
