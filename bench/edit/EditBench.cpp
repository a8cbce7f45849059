#include "bench/support/FramedSet.h"
#include "bench/support/ProcessMemory.h"
#include "edit/PictureSetWriter.h"
#include "edit/FramePreview.h"
#include "platform/pictures/PictureBudget.h"
#include "platform/pictures/PictureReader.h"
#include "rules/EditRows.h"
#include "tests/support/PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <map>
#include <malloc.h>
#include <memory>
#include <string>

// A player's twelve photos, 4000×3000 as a phone takes them, written as a
// picture set: six stored upright and six on their side with the EXIF
// orientation a phone held upright records (6: turn clockwise to view), each
// framed to its largest centred square or left at the top-left corner.
namespace {

using bench::resetPeakMemory;
using bench::statusKb;

const int kWidth = 4000, kHeight = 3000;

// Runs `work` once an iteration, timed, and reports the most memory it made
// resident above what was resident before it.
template <class Work>
void measureWithPeak(benchmark::State& state, Work work)
{
    long extraKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakMemory();
        const long before = statusKb("VmRSS");
        state.ResumeTiming();
        work();
        extraKb = std::max(extraKb, statusKb("VmHWM") - before);
    }
    state.counters["peak_extra_MB"] = double(extraKb) / 1024.0;
}

struct PhotoSet {
    QTemporaryDir dir;
    std::vector<edit::PictureRow> rows;
    qint64 bytes = 0;
};

const std::vector<QByteArray>& photoFiles()
{
    static std::vector<QByteArray> files = [] {
        std::vector<QByteArray> made;
        const QImage base = photoLike(kWidth, kHeight, 11);
        for (int i = 0; i < 12; ++i) {
            // Each photo of its own: the scene shifted and tinted.
            QImage photo = base.copy(i * 37, i * 23, kWidth, kHeight);
            for (int y = 0; y < i * 23; ++y)
                std::memcpy(photo.scanLine(kHeight - 1 - y), base.constScanLine(y), size_t(kWidth) * 4);
            made.push_back(jpegBytes(photo, 92));
        }
        return made;
    }();
    return files;
}

// Which photos a set holds and how each is framed.
enum Photos { Mixed, SidewaysOnly };
enum Framing { TopLeft, LargestCentred };

std::unique_ptr<PhotoSet> makeSet(Photos photos, Framing framing)
{
    auto set = std::make_unique<PhotoSet>();
    const QString dir = set->dir.path() + QLatin1Char('/');
    QFile::copy(QStringLiteral(TAVRELON_DATA_DIR "/") + files::kTemplate, dir + files::kTemplate);
    const std::vector<QByteArray>& files = photoFiles();
    for (size_t i = 0; i < edit::kEditRows.size(); ++i) {
        const bool sideways = i % 2 == 1;
        if (photos == SidewaysOnly && !sideways)
            continue;
        const QString photo = dir + QStringLiteral("IMG_%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QByteArray bytes = sideways ? withExifOrientation(files[i], 6) : files[i];
        writeBytes(photo, bytes);
        set->bytes += bytes.size();
        const QSize shown = sideways ? QSize(kHeight, kWidth) : QSize(kWidth, kHeight);
        const framing::Frame frame = framing == LargestCentred ? framing::largestCentred(shown) : framing::defaultFrame(shown);
        set->rows.push_back({photo, dir + edit::kEditRows[i].target, frame});
    }
    return set;
}

void WriteTwelvePhotos(benchmark::State& state)
{
    const std::unique_ptr<PhotoSet> set = makeSet(Photos(state.range(0)), Framing(state.range(1)));
    const QString templatePath = set->dir.filePath(files::kTemplate);
    platform::Surface working(324, 324);
    measureWithPeak(state, [&] { edit::writePictureSet(templatePath, set->rows, working); });
    state.counters["photo_MB"] = double(set->bytes) / double(set->rows.size()) / 1e6;
    state.counters["rows"] = double(set->rows.size());
}
BENCHMARK(WriteTwelvePhotos)
    ->ArgNames({"sideways_only", "centred"})
    ->Args({Mixed, LargestCentred})
    ->Args({Mixed, TopLeft})
    ->Args({SidewaysOnly, TopLeft})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(3.0);

// What the picture dialog does on picking one sideways photo: the preview
// decoded as finely as the dialog shows it, and the stage picture of the
// frame for the hint, taken from the preview where it holds the frame's
// detail and read from the file where it does not.
void PreviewOnePhoto(benchmark::State& state)
{
    const std::unique_ptr<PhotoSet> set = makeSet(SidewaysOnly, Framing(state.range(0)));
    const edit::PictureRow& row = set->rows[0];
    bool fromPreview = false;
    for (auto _ : state) {
        const platform::PicturePreview preview = platform::readPicturePreview(row.source, edit::kFramePreviewSize);
        fromPreview = edit::holdsFrameDetail(preview, row.frame);
        benchmark::DoNotOptimize(fromPreview ? edit::stagePictureFromPreview(preview, row.frame)
                                             : platform::readStagePicture(row.source, row.frame));
    }
    state.counters["from_preview"] = fromPreview;
}
BENCHMARK(PreviewOnePhoto)->ArgName("centred")->Arg(LargestCentred)->Arg(TopLeft)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Photos far larger than a phone's, and bitmaps, made once into a
// temporary directory: each benchmark names one of them in every row it writes.
enum Large { Baseline108, Progressive8192, Bitmap5700, Bitmap8192, Baseline200, RunLength7000, Progressive8000 };

const QString& largeFile(Large which)
{
    static QTemporaryDir dir;
    static std::map<Large, QString> made;
    auto found = made.find(which);
    if (found != made.end())
        return found->second;
    const struct {
        const char* name;
        QSize size;
    } files[] = {{"108mp.jpg", {12000, 9000}}, {"8192-progressive.jpg", {8192, 8192}}, {"5700.bmp", {5700, 5700}},
                 {"8192.bmp", {8192, 8192}}, {"200mp.jpg", {16384, 12288}}, {"7000-rle.bmp", {7000, 7000}},
                 {"Window2.jpg", {8000, 8000}}};
    const auto& f = files[which];
    const QString path = dir.filePath(QString::fromLatin1(f.name));
    const PhotoRows rows(f.size);
    if (which == Bitmap5700 || which == Bitmap8192) {
        writeBmpRows(path, f.size, which == Bitmap5700 ? 24 : 32, rows);
    } else if (which == RunLength7000) {
        // A drawing in broad bands of a 256-colour palette, as paint programs
        // store one run-length coded: a few hundred KB for 49 megapixels.
        std::vector<QRgb> colours;
        for (int i = 0; i < 256; ++i)
            colours.push_back(qRgb(i, 255 - i, (i * 7) % 256));
        writeRle8Rows(path, f.size, colours, [&](int y, uchar* row) {
            for (int x = 0; x < f.size.width(); ++x)
                row[x] = uchar((y / 100 + x / 700) % 256);
        });
    } else {
        writeJpegRows(path, f.size, rows, 92, which == Progressive8192 || which == Progressive8000);
    }
    return made[which] = path;
}

// One large picture named in `rows` rows, each framed to its largest centred
// square, written as a picture set; the peak memory above the idle program.
void WriteLargePicture(benchmark::State& state)
{
    const QString& source = largeFile(Large(state.range(0)));
    QTemporaryDir dir;
    const std::vector<edit::PictureRow> rows = bench::framedRows(source, dir, int(state.range(1)));
    platform::Surface working(324, 324);
    platform::PictureBudget::shared().resetHighWater();
    measureWithPeak(state, [&] { edit::writePictureSet(dir.filePath(files::kTemplate), rows, working); });
    state.counters["budget_peak_MB"] = double(platform::PictureBudget::shared().highWater()) / (1024.0 * 1024.0);
}
BENCHMARK(WriteLargePicture)
    ->ArgNames({"picture", "rows"})
    ->Args({Baseline108, 1})
    ->Args({Baseline108, 12})
    ->Args({Progressive8192, 12})
    ->Args({Bitmap5700, 12})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

// The picture dialog's preview (200×200) of one large picture.
void PreviewLargePicture(benchmark::State& state)
{
    const QString& source = largeFile(Large(state.range(0)));
    platform::PictureBudget::shared().resetHighWater();
    measureWithPeak(state, [&] {
        benchmark::DoNotOptimize(platform::readPicturePreview(source, edit::kFramePreviewSize));
    });
    state.counters["budget_peak_MB"] = double(platform::PictureBudget::shared().highWater()) / (1024.0 * 1024.0);
}
BENCHMARK(PreviewLargePicture)->ArgName("picture")->Arg(Baseline200)->Arg(Bitmap8192)->Arg(RunLength7000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

// A player's own Window2.jpg of 8000×8000, progressive, read as the start-up
// reads it: the 640×480 the window shows of it, within the picture budget.
void ReadPlayersWindowBackground(benchmark::State& state)
{
    const QString& source = largeFile(Progressive8000);
    platform::PictureBudget::shared().resetHighWater();
    measureWithPeak(state, [&] { benchmark::DoNotOptimize(platform::readDataPicture(source, QSize(640, 480))); });
    state.counters["budget_peak_MB"] = double(platform::PictureBudget::shared().highWater()) / (1024.0 * 1024.0);
}
BENCHMARK(ReadPlayersWindowBackground)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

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
