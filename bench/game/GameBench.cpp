#include "console/TN_FrmSystem1.h"
#include "main/TN_FrmMain1.h"
#include "platform/core/Guard.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

// The game window on a copy of the generated data, offscreen, with a round
// played up to the point where the board is in the player's hands.
namespace {

TN_FrmMain1* game = nullptr;

void startRound()
{
    game->N_ImaMain1Click();
    while (game->N_TimEffect2->enabled())
        game->N_TimEffect2->fire();
}

void SpotlightTick(benchmark::State& state)
{
    startRound();
    int k = 0;
    for (auto _ : state) {
        // Alternate between choosing and a pending selection, and move the pointer.
        game->ImageMouseMove(k % 36 + 1);
        if (k % 8 == 0)
            game->ImageMouseDown(k % 36 + 1);
        game->N_TimSpot1Timer();
        ++k;
    }
}
BENCHMARK(SpotlightTick)->Unit(benchmark::kMicrosecond);

// A pointer move as the window system delivers it: through the window, the
// widget under the pointer and its handler, cell to cell over the board.
void PointerMoveOverBoard(benchmark::State& state)
{
    startRound();
    QWindow* window = game->windowHandle();
    const QPoint board = game->client->mapTo(game, QPoint(158, 88));
    int k = 0;
    for (auto _ : state) {
        const QPoint at = board + QPoint(25 + 54 * (k % 6), 25 + 54 * (k / 6 % 6));
        QTest::mouseMove(window, at);
        ++k;
    }
    // With a piece picked (the spotlight's benchmark may leave one), a move
    // records the second frame's target instead of the first's.
    if (game->N_IntHoverTile1 == 0 && game->N_IntHoverTile2 == 0)
        state.SkipWithError("the moves never reached a click target");
}
BENCHMARK(PointerMoveOverBoard)->Unit(benchmark::kMicrosecond);

void SwitchPicture(benchmark::State& state)
{
    startRound();
    for (auto _ : state)
        game->SwitchPicture();
}
BENCHMARK(SwitchPicture)->Unit(benchmark::kMicrosecond);

void ShowBoard(benchmark::State& state)
{
    for (auto _ : state)
        game->ShowBoard();
}
BENCHMARK(ShowBoard)->Unit(benchmark::kMicrosecond);

void LoadStagePictures(benchmark::State& state)
{
    int stage = 0;
    for (auto _ : state) {
        game->N_LabStage1->setText(QString::number(stage % 4 + 1));
        game->LoadStagePictures();
        ++stage;
    }
}
BENCHMARK(LoadStagePictures)->Unit(benchmark::kMillisecond);

void StageChange(benchmark::State& state)
{
    for (auto _ : state)
        game->N_MenNext1Click();
}
BENCHMARK(StageChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete N_FrmSystem1;
    delete game;
    return 0;
}
