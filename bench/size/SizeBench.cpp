#include "console/TN_FrmSystem1.h"
#include "main/TN_FrmMain1.h"
#include "platform/core/Guard.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

// The game window offscreen on a 3840×2160 screen, shown at its own size
// (Arg 0), in a window at twice it (Arg 1) and in full screen scaled to the
// whole screen (Arg 2); each figure beside the others in the same run.
namespace {

TN_FrmMain1* game = nullptr;
const char* const kSizeNames[] = {"1:1", "2x window", "3840x2160 full screen"};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Peak resident memory so far, in MB.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void showAt(int size)
{
    const bool full = game->N_FlgFullScreen1 == 1;
    if (full != (size == 2))
        game->N_MenFull1Click();
    if (size != 2) {
        const QSize chrome = game->size() - game->centralWidget()->size();
        game->resize(QSize(640, 480) * (size == 1 ? 2 : 1) + chrome);
    }
    settle();
}

// Where scene point `p` is seen in the window.
QPoint seen(QPoint p)
{
    if (auto* view = qobject_cast<QGraphicsView*>(game->centralWidget()))
        return view->viewport()->mapTo(game, view->mapFromScene(QPointF(p)));
    return game->client->mapTo(game, p);
}

void startRound()
{
    if (game->N_FlgGame1)
        return;
    game->N_ImaMain1Click();
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
}

// A pointer move over the board as the window system delivers it; with the
// second argument 1, followed by the spotlight's tick and the repaint it asks for.
void PointerMoveOverBoard(benchmark::State& state)
{
    showAt(int(state.range(0)));
    startRound();
    QWindow* window = game->windowHandle();
    int k = 0;
    const double cpu0 = cpuSeconds();
    for (auto _ : state) {
        QTest::mouseMove(window, seen(QPoint(183 + 54 * (k % 6), 113 + 54 * (k / 6 % 6))));
        if (state.range(1))
            game->N_TimSpot1Timer();
        QCoreApplication::processEvents();
        ++k;
    }
    state.counters["cpu_us"] = benchmark::Counter((cpuSeconds() - cpu0) * 1e6, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(kSizeNames[state.range(0)]) + (state.range(1) ? ", with the spotlight" : ""));
}
BENCHMARK(PointerMoveOverBoard)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Between rounds: the face blinks and nothing else moves. CPU of the whole
// process over a second of the event loop.
void IdleBetweenRounds(benchmark::State& state)
{
    showAt(int(state.range(0)));
    game->N_MenNew1Click();
    settle();
    double cpu = 0;
    for (auto _ : state) {
        const double cpu0 = cpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        cpu += cpuSeconds() - cpu0;
    }
    state.counters["cpu_percent"] = benchmark::Counter(cpu * 100, benchmark::Counter::kAvgIterations);
    state.SetLabel(kSizeNames[state.range(0)]);
}
BENCHMARK(IdleBetweenRounds)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

// One step of a drag of the border near 3840×2160: the window takes the new
// size and the scaled scene is painted whole.
void ResizeStep(benchmark::State& state)
{
    showAt(1);
    const QSize chrome = game->size() - game->centralWidget()->size();
    int k = 0;
    for (auto _ : state) {
        game->resize(QSize(3840 - 16 * (k % 8), 2100 - 12 * (k % 8)) - QSize(0, chrome.height()));
        settle();
        game->centralWidget()->repaint();
        ++k;
    }
    state.SetLabel("3840x2160 window");
}
BENCHMARK(ResizeStep)->Unit(benchmark::kMillisecond);

// Peak memory once the game has played at each size in turn, smallest first.
void PeakMemory(benchmark::State& state)
{
    showAt(int(state.range(0)));
    startRound();
    for (auto _ : state) {
        for (int k = 0; k < 36; ++k) {
            QTest::mouseMove(game->windowHandle(), seen(QPoint(183 + 54 * (k % 6), 113 + 54 * (k / 6))));
            game->N_TimSpot1Timer();
            QCoreApplication::processEvents();
        }
    }
    state.counters["peak_mb"] = peakMb();
    state.SetLabel(kSizeNames[state.range(0)]);
}
BENCHMARK(PeakMemory)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TAVRELON_LARGE_SCREEN);
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir source(QStringLiteral(TAVRELON_DATA_DIR));
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), dir.filePath(name));
    QDir::setCurrent(dir.path());

    N_FrmMain1 = game = new TN_FrmMain1;
    bool ok = platform::guard([] { game->FormCreate(); });
    N_FrmSystem1 = new TN_FrmSystem1;
    ok = ok && platform::guard([] { N_FrmSystem1->FormCreate(); });
    if (!ok) {
        std::fprintf(stderr, "the game window could not be set up in %s\n", qPrintable(dir.path()));
        return 1;
    }
    game->show();
    settle();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete N_FrmSystem1;
    delete game;
    return 0;
}
