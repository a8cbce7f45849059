#include "bench/support/FramedSet.h"
#include "bench/support/ProcessMemory.h"
#include "edit/FramePreview.h"
#include "edit/PictureSetWriter.h"
#include "platform/core/AppError.h"
#include "platform/pictures/PictureBudget.h"
#include "platform/pictures/PictureReader.h"
#include "rules/DataFiles.h"
#include "rules/EditRows.h"
#include "tests/support/PhotoFiles.h"
#include "tests/support/PictureFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <map>
#include <string>

// A phone's 12- and 48-megapixel HEIC, a tiled 48-megapixel AVIF, a
// browser's 12-megapixel WebP and a 50-megapixel PNG, each made once by its
// format's encoder into a temporary folder, framed on its largest centred
// square and written as a picture set, or previewed as the picker previews it.
namespace {

using bench::resetPeakMemory;
using bench::statusKb;

// Runs `work` once an iteration, timed; reports the most memory it made
// resident above what was resident before it, and the budget's peak.
template <class Work>
void measureWithPeak(benchmark::State& state, Work work)
{
    long extraKb = 0;
    platform::PictureBudget::shared().resetHighWater();
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakMemory();
        const long before = statusKb("VmRSS");
        state.ResumeTiming();
        work();
        extraKb = std::max(extraKb, statusKb("VmHWM") - before);
    }
    state.counters["peak_extra_MB"] = double(extraKb) / 1024.0;
    state.counters["budget_peak_MB"] = double(platform::PictureBudget::shared().highWater()) / (1024.0 * 1024.0);
}

enum Photo { Heic48, Webp12, Png50, AvifGrid48, Heic12 };

const QString& photoFile(Photo which)
{
    static QTemporaryDir dir;
    static std::map<Photo, QString> made;
    if (auto found = made.find(which); found != made.end())
        return found->second;
    QString path;
    if (which == Heic48 || which == AvifGrid48 || which == Heic12) {
        // Through a JPEG written row by row: a 48-megapixel picture is never held.
        const QSize size = which == Heic12 ? QSize(4032, 3024) : QSize(8064, 6048);
        const QString source = dir.filePath(which == Heic12 ? "12mp-source.jpg" : "48mp-source.jpg");
        if (!QFileInfo::exists(source))
            writeJpegRows(source, size, PhotoRows(size), 95);
        QString log;
        // heif-enc codes the picture whole; a phone tiles it, as avifenc's grid does.
        path = dir.filePath(which == Heic48 ? "48mp.heic" : which == Heic12 ? "12mp.heic" : "48mp-grid.avif");
        const bool made = which != AvifGrid48
            ? runEncoder("heif-enc", {"-q", "85", source, "-o", path}, &log)
            : runEncoder("avifenc", {"-s", "9", "-j", "2", "--grid", "16x12", "-y", "420", source, path}, &log);
        if (!made)
            qFatal("encoder failed: %s", qPrintable(log));
    } else if (which == Webp12) {
        path = dir.filePath("12mp.webp");
        if (!writeWebp(path, photoLike(4000, 3000, 21)))
            qFatal("cwebp failed");
    } else {
        path = dir.filePath("50mp.png");
        writePng(path, photoLike(8192, 6144, 22));
    }
    return made[which] = path;
}

// The photo named in `rows` boxes, each framed on its largest centred
// square, written as a picture set.
void WritePhoto(benchmark::State& state)
{
    const QString& source = photoFile(Photo(state.range(0)));
    QTemporaryDir dir;
    const std::vector<edit::PictureRow> rows = bench::framedRows(source, dir, int(state.range(1)));
    platform::Surface working(324, 324);
    // A photo whose decode cannot fit the budget is refused by name: the
    // benchmark says so instead of a time.
    try {
        measureWithPeak(state, [&] { edit::writePictureSet(dir.filePath(files::kTemplate), rows, working); });
    } catch (const platform::AppError& e) {
        state.SkipWithError(e.message().toStdString().c_str());
    }
    state.counters["file_MB"] = double(QFileInfo(source).size()) / 1e6;
}
BENCHMARK(WritePhoto)
    ->ArgNames({"photo", "rows"})
    ->Args({Heic48, 1})
    ->Args({Heic12, 1})
    ->Args({Heic12, 12})
    ->Args({AvifGrid48, 1})
    ->Args({AvifGrid48, 12})
    ->Args({Webp12, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

// The picker's preview (200×200) of the photo.
void PreviewPhoto(benchmark::State& state)
{
    const QString& source = photoFile(Photo(state.range(0)));
    try {
        measureWithPeak(state, [&] {
            benchmark::DoNotOptimize(platform::readPicturePreview(source, edit::kFramePreviewSize));
        });
    } catch (const platform::AppError& e) {
        state.SkipWithError(e.message().toStdString().c_str());
    }
}
BENCHMARK(PreviewPhoto)->ArgName("photo")->Arg(Png50)->Arg(AvifGrid48)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
