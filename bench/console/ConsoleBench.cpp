#include "console/TN_FrmSystem1.h"
#include "platform/core/Guard.h"
#include "platform/system/Application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A console as at start-up, working in a temporary directory.
struct Console {
    Console()
    {
        QDir::setCurrent(dir.path());
        window.FormCreate();
    }
    QTemporaryDir dir;
    TN_FrmSystem1 window;
};

// One pass of the player watch while the stage music plays.
void BM_IdlePassWhilePlaying(benchmark::State& state)
{
    Console console;
    console.window.N_FlgBgmPlay1 = 1;
    console.window.PlayBgmFile(QStringLiteral(TAVRELON_DATA_DIR "/Tavrelon01.mid"));
    for (auto _ : state)
        console.window.AppIdle();
    console.window.N_SpeBgm3Click();
}
BENCHMARK(BM_IdlePassWhilePlaying);

// Drawing the information page, as each press of its button does.
void BM_InformationPage(benchmark::State& state)
{
    Console console;
    for (auto _ : state)
        console.window.N_ButTab2Click();
}
BENCHMARK(BM_InformationPage)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    platform::setUpApplication(app, platform::Language::Japanese);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
