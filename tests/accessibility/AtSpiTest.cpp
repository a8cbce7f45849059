#include "tests/accessibility/PrivateBus.h"
#include "tests/support/BoardReading.h"
#include "tests/support/GoldenShuffle.h"
#include "tests/support/XSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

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
    QStringList said;            // the words of notifications shown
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
        else if (kind == QLatin1String("said"))
            t.said << rest;
    }
    return t;
}

Tree readTree(XSession& x) { return parseTree(x.command(QStringLiteral(TAVRELON_SYSTEM_PYTHON), readerArguments(x))); }

// A cell's name in the game as written; cells are numbered down the columns.
QString cellLine(int cell, int piece)
{
    const int home = piece - 1;
    return QStringLiteral("table cell\t%1行 %2列：").arg(cell % 6 + 1).arg(cell / 6 + 1) +
           (home == cell ? QStringLiteral("正しい位置")
                         : QStringLiteral("%1行 %2列のピース").arg(home % 6 + 1).arg(home / 6 + 1));
}

// The real program with its accessibility on, as a screen reader finds it;
// where its main window stands.
void startForReaders(XSession& x, QRect& window)
{
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_FALSE(x.env(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty()) << "run this under dbus-run-session";
    ASSERT_TRUE(keepAccessibilityBusHere());
    x.setEnv(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    ASSERT_TRUE(x.startGame());
    window = x.waitForWindow(kTitle, 10000);
    ASSERT_TRUE(window.isValid()) << "main window never appeared";
}

// Gives the game's window the keyboard, as a click of a window manager would.
void focusGame(XSession& x)
{
    const QString id = x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QLatin1Char('^') + kTitle + QLatin1Char('$')})
                           .split('\n', Qt::SkipEmptyParts)
                           .value(0);
    x.xdotool({QStringLiteral("windowfocus"), id});
    XSession::waitFor([&] { return x.xdotool({QStringLiteral("getwindowfocus")}).trimmed() == id; }, 3000);
}

// Whether the quit question, in either language, holds the keyboard.
bool questionHasFocus(XSession& x)
{
    return XSession::waitFor(
        [&] {
            const QString name = x.focusedWindowName();
            return name == QStringLiteral("確認") || name == QStringLiteral("Confirm");
        },
        5000);
}

// Chooses the language the game speaks: "en" or "ja".
void speak(XSession& x, const QString& language)
{
    x.setEnv(QStringLiteral("LANGUAGE"), language);
    x.setEnv(QStringLiteral("LC_ALL"), QString());
    x.setEnv(QStringLiteral("LC_MESSAGES"), QString());
    x.setEnv(QStringLiteral("LANG"), language == QLatin1String("ja") ? QStringLiteral("ja_JP.UTF-8")
                                                                     : QStringLiteral("en_US.UTF-8"));
}

// The board's description, read until it is `wanted` or time runs out.
QString waitForBoard(XSession& x, const QString& board, const QString& wanted, int ms)
{
    QString now;
    XSession::waitFor(
        [&] {
            now = readTree(x).descriptionOf(board);
            return now == wanted;
        },
        ms);
    return now;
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
    EXPECT_EQ(t.descriptionOf(QStringLiteral("パズルの盤面")), QStringLiteral("ステージ1 Returnキーで開始"));
    ASSERT_EQ(t.tables, QStringList{QStringLiteral("パズルの盤面\t6\t6\t36")});
    ASSERT_EQ(t.cells.size(), 36);
    for (int cell = 0; cell < 36; ++cell)
        EXPECT_EQ(t.cells.value(cell), cellLine(cell, cell + 1)) << "cell " << cell;

    // Return starts a round; after the shuffle the cells name their pieces.
    focusGame(x);
    x.key(QStringLiteral("Return"));
    EXPECT_EQ(waitForBoard(x, QStringLiteral("パズルの盤面"), QStringLiteral("36枚中 0枚が正しい位置"), 10000),
              QStringLiteral("36枚中 0枚が正しい位置"));

    // The reader listens while the cursor moves, cell 0's piece is picked
    // and swapped home and Space pauses the round.
    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    reader.setProcessEnvironment(env);
    reader.start(QStringLiteral(TAVRELON_SYSTEM_PYTHON), readerArguments(x) << QStringLiteral("3"));
    QByteArray heard;
    while (!heard.contains("listening\n") && reader.waitForReadyRead(20000))
        heard += reader.readAllStandardOutput();
    ASSERT_TRUE(heard.contains("listening\n")) << "the reader did not start listening";
    // Cell 14 (row 3, column 3) holds piece 1 and cell 0 piece 15: one swap
    // brings both home.
    x.key(QStringLiteral("Return"));
    for (const char* key : {"Down", "Down", "Right", "Right", "Return"})
        x.key(QString::fromLatin1(key));
    // The pause comes after the swap is on the board.
    const QPoint board(window.left() + 158, window.bottom() + 1 - 480 + 88);
    const QImage stage = QImage(x.dataPath(QStringLiteral("001.bmp"))).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(XSession::waitFor([&] { return arrangement(x.screenshot().copy(board.x(), board.y(), 324, 324), stage)[0] == 1; }, 5000))
        << "the swap never showed";
    x.key(QStringLiteral("space"));
    ASSERT_TRUE(reader.waitForFinished(20000));
    heard += reader.readAllStandardOutput();
    t = parseTree(QString::fromUtf8(heard));

    // Before the swap the cells told where the shuffle left each piece.
    for (int cell = 0; cell < 36; ++cell)
        EXPECT_EQ(t.cells.value(cell), cellLine(cell, kGoldenShuffle[cell])) << "cell " << cell;
    // What happened was said once each, in order; the cursor's cells were
    // focused as the arrows moved it.
    t.said = t.said.filter(QRegularExpression(QStringLiteral("^(?!残り時間)")));
    EXPECT_EQ(t.said, (QStringList{QStringLiteral("選択 1行 1列：3行 3列のピース"),
                                   QStringLiteral("1行 1列と3行 3列を入れ替え。1行 1列 正しい位置。3行 3列 正しい位置。"
                                                  "36枚中 2枚が正しい位置"),
                                   QStringLiteral("一時停止中")}))
        << t.said.join('\n').toStdString();
    EXPECT_TRUE(t.focused.contains(cellLine(2, kGoldenShuffle[2]))) << t.focused.join('\n').toStdString();
    EXPECT_TRUE(t.focused.contains(cellLine(14, kGoldenShuffle[14]))) << t.focused.join('\n').toStdString();

    // Read afresh, the swapped cells say they are home, the cursor's is
    // focused and the board says it is paused.
    t = readTree(x);
    EXPECT_EQ(t.cells.value(0), cellLine(0, 1));
    EXPECT_EQ(t.cells.value(14), cellLine(14, 15));
    EXPECT_EQ(t.states.value(14), QStringLiteral("focused"));
    EXPECT_EQ(t.states.value(0), QString());
    EXPECT_EQ(t.descriptionOf(QStringLiteral("パズルの盤面")), QStringLiteral("一時停止中"));
    EXPECT_TRUE(t.hasNode(QStringLiteral("progress bar"), QStringLiteral("ライフ")));
}

// A player who cannot see the board solves a whole round with the keyboard,
// knowing only what the reader finds: the cells' names say where each piece
// belongs, the focused cell is the cursor. The saved high score proves the win.
TEST(EndToEnd, ABlindPlayerSolvesARoundByKeyboardFromTheTreeAlone)
{
    const struct {
        const char* language;
        const char* board;
        const char* waiting;
        const char* playing;
        const char* cleared;
        const char* highScore;
    } cases[] = {
        {"en", "Puzzle board", "Stage 1. Press Return to start", "0 of 36 pieces in place", "Stage clear", "High score"},
        {"ja", "パズルの盤面", "ステージ1 Returnキーで開始", "36枚中 0枚が正しい位置", "ステージクリア", "ハイスコア"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        XSession x;
        speak(x, QString::fromLatin1(c.language));
        QRect window;
        ASSERT_NO_FATAL_FAILURE(startForReaders(x, window));
        const QString board = QString::fromUtf8(c.board);
        ASSERT_EQ(waitForBoard(x, board, QString::fromUtf8(c.waiting), 10000), QString::fromUtf8(c.waiting));
        focusGame(x);
        x.key(QStringLiteral("Return"));
        ASSERT_EQ(waitForBoard(x, board, QString::fromUtf8(c.playing), 10000), QString::fromUtf8(c.playing));

        QProcess player;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        player.setProcessEnvironment(env);
        player.start(QStringLiteral(TAVRELON_SYSTEM_PYTHON),
                     {QStringLiteral(TAVRELON_ATSPI_SOLVE_SCRIPT), QString::number(x.gamePid()), QStringLiteral("20")});
        ASSERT_TRUE(player.waitForFinished(100000)) << "the player took longer than a round";
        const QString solved = QString::fromUtf8(player.readAllStandardOutput());
        ASSERT_TRUE(solved.startsWith(QLatin1String("swapped\t")))
            << solved.toStdString() << player.readAllStandardError().toStdString();
        // The clock's next tick finds the picture whole; Return shows the results.
        EXPECT_EQ(waitForBoard(x, board, QString::fromUtf8(c.cleared), 5000), QString::fromUtf8(c.cleared));
        x.key(QStringLiteral("Return"));
        QString high;
        XSession::waitFor(
            [&] {
                high = readTree(x).descriptionOf(QString::fromUtf8(c.highScore));
                return high.toInt() > 0;
            },
            5000);
        ASSERT_GT(high.toInt(), 0) << high.toStdString();

        // Escape asks to quit, Return answers Yes; the high score is saved.
        x.key(QStringLiteral("Escape"));
        ASSERT_TRUE(questionHasFocus(x)) << "no quit question";
        x.key(QStringLiteral("Return"));
        EXPECT_EQ(x.waitForExit(5000), 0);
        QFile save(x.dataPath(QStringLiteral("SeveData.wqr")));
        ASSERT_TRUE(save.open(QIODevice::ReadOnly));
        EXPECT_EQ(save.readAll().split('\n').value(0), high.toUtf8() + "\r");
    }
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
    const QImage stage = QImage(x.dataPath(QStringLiteral("001.bmp"))).convertToFormat(QImage::Format_RGB32);
    x.click(board.x() + 162, board.y() + 162);
    ASSERT_TRUE(XSession::waitFor([&] { return arrangement(x.screenshot().copy(board.x(), board.y(), 324, 324), stage) == kGoldenShuffle; }, 10000))
        << "the round did not start";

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
        const QString id = x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QLatin1Char('^') + kTitle + QLatin1Char('$')})
                               .split('\n', Qt::SkipEmptyParts)
                               .value(0);
        XSession::waitFor([&] { return x.xdotool({QStringLiteral("getwindowfocus")}).trimmed() == id; }, 3000);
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
