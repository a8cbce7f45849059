#include "edit/PictureSetWriter.h"

#include "platform/AppError.h"
#include "platform/AtomicFile.h"
#include "platform/Guard.h"
#include "platform/PictureReader.h"
#include "rules/BoardGeometry.h"

#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace edit {

using platform::AppError;

namespace {

// A source's top-left corner, or why it could not be had.
struct SourceCorner {
    QImage picture;
    std::optional<AppError> failure;
};

SourceCorner unreadable(const PictureRow& row, const QString& reason)
{
    return {QImage(), AppError(QStringLiteral("%1 の画像を読み込めません。\n%2").arg(QFileInfo(row.target).fileName(), reason))};
}

SourceCorner readCorner(const PictureRow& row)
{
    try {
        return {platform::readPictureCorner(row.source, QSize(board::kSize, board::kSize)), std::nullopt};
    } catch (const std::exception& e) {
        return unreadable(row, platform::errorMessage(e));
    }
}

// Reads every source on as many threads as there are cores: a photo stored on
// its side must be decoded almost whole to reach its visible top-left corner.
std::vector<SourceCorner> readCorners(const std::vector<PictureRow>& rows)
{
    std::vector<SourceCorner> corners(rows.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < rows.size(); i = next++)
            corners[i] = readCorner(rows[i]);
    };
    const size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), rows.size());
    std::vector<std::jthread> threads;
    for (size_t k = 1; k < helpers; ++k)
        threads.emplace_back(work);
    work();
    return corners;
}

} // namespace

void writePictureSet(const QString& templatePath, const std::vector<PictureRow>& rows, platform::Surface& working)
{
    working.load(templatePath);
    const std::vector<SourceCorner> corners = readCorners(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (corners[i].failure)
            throw *corners[i].failure;
        platform::Surface corner;
        corner.setImage(corners[i].picture);
        working.copyFrom(0, 0, corner, 0, 0, board::kSize, board::kSize);
        platform::writeFileAtomically(rows[i].target, working.bmpData());
    }
}

} // namespace edit
