#include "edit/PictureSetWriter.h"

#include "platform/core/AppError.h"
#include "platform/core/DecodeCancelled.h"
#include "platform/core/Guard.h"
#include "platform/pictures/PictureReader.h"
#include "platform/system/AtomicFile.h"
#include "rules/BoardGeometry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace edit {

using platform::AppError;

namespace {

// A source's framed square, or why it could not be had.
struct SourceSquare {
    QImage picture;
    std::optional<AppError> failure;
};

SourceSquare unreadable(const PictureRow& row, const QString& reason)
{
    return {QImage(),
            AppError(QCoreApplication::translate("PictureSetWriter", "%1 の画像を読み込めません。\n%2")
                         .arg(QFileInfo(row.target).fileName(), reason))};
}

SourceSquare readSquare(const PictureRow& row, std::stop_token stop)
{
    try {
        return {platform::readStagePicture(row.source, row.frame, framing::kStageSide, std::move(stop)), std::nullopt};
    } catch (const platform::DecodeCancelled&) {
        throw;
    } catch (const std::exception& e) {
        return unreadable(row, platform::errorMessage(e));
    }
}

// Reads every source on as many threads as there are cores: a photo stored on
// its side must be decoded almost whole to reach its visible top-left corner,
// and a large frame needs most of the photo, if only at 1/8. A stop ends each
// thread at its next row, or inside the decode under way.
std::vector<SourceSquare> readSquares(const std::vector<PictureRow>& rows, std::stop_token stop,
                                      const std::function<void(int)>& progress)
{
    std::vector<SourceSquare> squares(rows.size());
    std::atomic<size_t> next{0};
    std::atomic<int> read{0};
    auto work = [&] {
        try {
            for (size_t i = next++; i < rows.size() && !stop.stop_requested(); i = next++) {
                squares[i] = readSquare(rows[i], stop);
                if (progress)
                    progress(++read);
            }
        } catch (const platform::DecodeCancelled&) {
        }
    };
    // The calling thread only waits: a decode on the UI thread may not wait
    // for the budget, and one here may have to.
    const size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), rows.size());
    {
        std::vector<std::jthread> threads;
        for (size_t k = 0; k < helpers; ++k)
            threads.emplace_back(work);
    }
    if (stop.stop_requested())
        throw platform::DecodeCancelled();
    return squares;
}

} // namespace

void writePictureSet(const QString& templatePath, const std::vector<PictureRow>& rows, platform::Surface& working,
                     std::stop_token stop, const std::function<void(int read)>& progress)
{
    working.load(templatePath);
    const std::vector<SourceSquare> squares = readSquares(rows, stop, progress);
    for (const SourceSquare& square : squares)
        if (square.failure)
            throw *square.failure;
    // Every picture is made and written beside its target before the first
    // one takes its target's place: a failure on the way replaces none.
    std::vector<platform::PreparedFile> files;
    files.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        platform::Surface square;
        square.setImage(squares[i].picture);
        working.copyFrom(0, 0, square, 0, 0, board::kSize, board::kSize);
        files.emplace_back(rows[i].target, working.bmpData());
    }
    // The last moment to stop: past it every picture takes its place.
    if (stop.stop_requested())
        throw platform::DecodeCancelled();
    for (platform::PreparedFile& file : files)
        file.commit();
}

} // namespace edit
