// Takes the screenshots a software centre shows, from the real program on a
// private X display: a round in play, its results, the console and edit mode.
// Usage: tavrelon_screenshots <output-directory>

#include "rules/BoardGeometry.h"
#include "tests/support/BoardReading.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/XSession.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

// The windows are looked up by these titles, so they have to follow the program's own.
const QString kMainTitle = QStringLiteral("TavrelonKDQ Ver 0.7");
const QString kConsoleTitle = QStringLiteral("DodezezirevozU Ver 0.8");

// Plays one session from start to quit. take() sets window_ and board_ first, because the clicks
// and grabs are worked out from them; playRound() sets stage_ before solve() compares against it.
class Shots {
public:
    explicit Shots(const QString& directory) : dir_(directory) {}

    void take()
    {
        if (!x_.ok())
            throw std::runtime_error(x_.error().toStdString());
        // The save file has to be in place before the game starts, and close() writes it out in
        // full before the launch.
        QFile save(x_.dataPath("SeveData.wqr"));
        if (!save.open(QIODevice::WriteOnly | QIODevice::Truncate) || save.write("48250\r\n0\r\n1\r\n1\r\n0\r\n0\r\n") < 0)
            throw std::runtime_error("cannot write the save file");
        save.close();
        if (!x_.startGame())
            throw std::runtime_error("the game did not start");
        window_ = x_.waitForWindow(kMainTitle, 10000);
        if (!window_.isValid())
            throw std::runtime_error("the main window never appeared");
        // The scene is measured from the window's bottom edge, as the menu bar lies above it.
        // QRect::bottom() is the last row inside: with top 0 and height 500 it is 499, hence the +
        // 1.
        board_ = QPoint(window_.left(), window_.bottom() + 1 - screen::kHeight) + screen::kBoard.topLeft();
        x_.waitForStableScreenshot(5000, window_);

        playRound();
        openConsole();
        openEditMode();
        x_.key("Escape");
        // Return must reach the question and not the main window, so the key waits until the
        // question has the focus.
        if (!x_.waitForFocus(QStringLiteral("確認"), 5000))
            throw std::runtime_error("no quit question");
        x_.key("Return");
        x_.waitForExit(5000);
    }

private:
    void playRound()
    {
        // Converted to one pixel format for comparing with grabs of the screen.
        stage_ = QImage(x_.dataPath("001.bmp")).convertToFormat(QImage::Format_RGB32);
        const QImage& stage = stage_;
        std::vector<int> solved(board::kCells);
        // Pieces count from 1, which leaves 0 for a cell that could not be read.
        for (int cell = 0; cell < board::kCells; ++cell)
            solved[cell] = cell + 1;
        // Any cell would do: between rounds a click on the board starts one. The pointer then
        // leaves the board so that it does not disturb the reading.
        clickCell(21);
        moveAway();
        // The shuffle is over once the board reads whole, not solved, twice alike.
        std::vector<int> pieces, last;
        XSession::waitFor(
            [&] {
                // exchange stores the new reading and hands back the one before. On the first pass
                // last is empty, so at least two readings are needed.
                last = std::exchange(pieces, arrangement(boardShot(), stage));
                return std::count(pieces.begin(), pieces.end(), 0) == 0 && pieces != solved && pieces == last;
            },
            10000);
        // The wait can also end at its time limit, so the reading is tested once more before
        // clicks are based on it.
        if (std::count(pieces.begin(), pieces.end(), 0) > 0 || pieces == solved)
            throw std::runtime_error("the shuffled board could not be read");

        // Two thirds of the picture restored, one piece picked up, the pointer on another.
        solve(pieces, 0, 24);
        std::vector<int> open;
        for (int cell = 24; cell < board::kCells; ++cell)
            if (pieces[cell] != cell + 1)
                open.push_back(cell);
        // One piece out of place is impossible, as its own cell would hold another. Fewer than two
        // therefore means none, and there is nothing to pick up.
        if (open.size() >= 2) {
            const QRect board(board_, QSize(324, 324));
            // Grabbed before the click, so that the wait below can tell the pick from the
            // untouched board.
            const QImage unpicked = x_.waitForStableScreenshot(3000, board).copy(board);
            clickCell(open[0]);
            pointAt(open[1]);
            x_.waitForChange(board, unpicked, 3000);
            x_.waitForStableScreenshot(3000, board);
            save(window_, "round.png");
            const QImage picked = x_.screenshot().copy(board);
            clickCell(open[0]);  // the same piece again drops the pick
            x_.waitForChange(board, picked, 3000);
        }
        // pieces still matches the board, because the dropped pick moved nothing. With a pick left
        // open, the first click here would complete a swap instead of beginning one.
        solve(pieces, 24, board::kCells);
        moveAway();
        // The wipe has rolled the whole picture over the board.
        XSession::waitFor([&] { return meanDifference(boardShot(), stage) < 1.0; }, 10000);
        // Taken once the wipe is over; otherwise its movement would pass for the change to the
        // results.
        const QImage finished = x_.screenshot().copy(window_);
        clickCell(3);
        moveAway();
        x_.waitForChange(window_, finished, 5000);
        x_.waitForStableScreenshot(3000, window_);
        save(window_, "results.png");
    }

    void openConsole()
    {
        // "ｼｽﾃﾑ情報" in the menu bar, then the music page playing the stage music.
        x_.click(window_.left() + 168, window_.bottom() + 1 - screen::kHeight - 10);
        const QRect console = x_.waitForWindow(kConsoleTitle, 10000);
        if (!console.isValid())
            throw std::runtime_error("the console never appeared");
        // Each click is followed by a wait for a change from the picture grabbed before it, then
        // for a still picture. Waiting for stillness alone could end before the click has had any
        // effect.
        QImage before = x_.waitForStableScreenshot(5000, console).copy(console);
        x_.click(console.left() + 156, console.top() + 170);
        x_.waitForChange(console, before, 5000);
        before = x_.waitForStableScreenshot(3000, console).copy(console);
        x_.click(console.left() + 234, console.top() + 138);
        x_.waitForChange(console, before, 5000);
        x_.waitForStableScreenshot(3000, console);
        // The smallest rectangle around both windows, including whatever lies between them.
        save(console.united(window_), "console.png");
        x_.click(console.left() + 356, console.top() + 170);  // "終了(&X)" hides the console
        // The console has to be gone before the edit mode picture, or it could cover part of the
        // main window.
        XSession::waitFor([&] { return !x_.windowRect(kConsoleTitle).isValid(); }, 5000);
    }

    void openEditMode()
    {
        // A click on the title makes the main window the active one, which F4 needs.
        x_.click(window_.left() + 100, window_.bottom() + 1 - screen::kHeight + 60);
        // Grabbed after the click on the title, so that a change caused by the click is not taken
        // for edit mode.
        const QImage before = x_.screenshot().copy(window_);
        x_.key("F4");
        x_.waitForChange(window_, before, 5000);
        x_.waitForStableScreenshot(3000, window_);
        save(window_, "edit.png");
    }

    // Puts each cell's own piece into cells [first, last) with one click pair each.
    void solve(std::vector<int>& pieces, int first, int last)
    {
        for (int cell = first; cell < last; ++cell) {
            if (pieces[cell] == cell + 1)
                continue;
            // pieces must hold each number once, or the search ends past the board. If cell 0
            // holds 15 and piece 1 is in cell 14, the clicks go to 0 and 14. Cells before this one
            // are already right, so the partner lies further on and finished cells stay untouched.
            const int from = static_cast<int>(std::find(pieces.begin(), pieces.end(), cell + 1) - pieces.begin());
            clickCell(cell);
            clickCell(from);
            // The list follows the swap by itself; the screen is read only to wait until the piece
            // has arrived, so that the next pair does not come too early.
            std::swap(pieces[cell], pieces[from]);
            XSession::waitFor([&] { return arrangement(boardShot(), stage_)[cell] == cell + 1; }, 5000);
        }
    }

    QImage boardShot() { return x_.screenshot().copy(board_.x(), board_.y(), 324, 324); }
    void clickCell(int cell)
    {
        // 25 pixels into the cell keeps the click off its edges: cell 6 starts at 56, so the click
        // falls at 81 from the board's left.
        x_.click(board_.x() + board::cellX(cell) + 25, board_.y() + board::cellY(cell) + 25);
    }
    void pointAt(int cell)
    {
        // Moves the pointer without pressing, so a picked piece stays picked.
        x_.xdotool({"mousemove", QString::number(board_.x() + board::cellX(cell) + 25),
                    QString::number(board_.y() + board::cellY(cell) + 25)});
    }
    void moveAway()
    {
        x_.xdotool({"mousemove", QString::number(window_.left() + 60), QString::number(window_.top() + 100)});
    }

    void save(const QRect& area, const QString& name)
    {
        const QString path = dir_.filePath(name);
        // The whole screen is grabbed and then cut, so area is in screen coordinates. The file
        // format follows from the name's ending.
        if (!x_.screenshot().copy(area).save(path))
            throw std::runtime_error(("cannot write " + path).toStdString());
        std::printf("%s\n", qPrintable(path));
    }

    QDir dir_;
    XSession x_;
    // Both positions are in screen coordinates and are taken once, so the main window must stay
    // where it first appeared.
    QRect window_;
    QPoint board_;
    QImage stage_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-directory>\n", argv[0]);
        return 2;
    }
    // Has to be set before QGuiApplication is built, which chooses its platform then. This process
    // shows no window of its own and needs Qt only for images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const QString out = QString::fromLocal8Bit(argv[1]);
        if (!QDir().mkpath(out))
            throw std::runtime_error("cannot create " + out.toStdString());
        // The temporary ends with this statement, and its session with it. If take() throws, that
        // happens before the message is printed.
        Shots(out).take();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavrelon_screenshots: %s\n", e.what());
        return 1;
    }
    return 0;
}
