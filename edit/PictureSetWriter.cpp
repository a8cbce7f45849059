#include "edit/PictureSetWriter.h"

#include "board/Geometry.h"
#include "platform/AppError.h"
#include "platform/AtomicFile.h"
#include "platform/PictureSource.h"

#include <QFileInfo>
#include <optional>

namespace edit {

using platform::AppError;

void writePictureSet(const QString& templatePath, const std::vector<PictureRow>& rows, platform::Surface& working)
{
    working.load(templatePath);

    std::vector<platform::Surface> corners;
    std::optional<AppError> unreadable;
    for (const PictureRow& row : rows) {
        try {
            platform::Surface corner;
            corner.setImage(platform::readPictureCorner(row.source, QSize(board::kSize, board::kSize)));
            corners.push_back(corner);
        } catch (const AppError& e) {
            unreadable = AppError(QStringLiteral("%1 の画像を読み込めません。\n%2")
                                      .arg(QFileInfo(row.target).fileName(), e.message()));
            break;
        }
    }

    for (size_t i = 0; i < corners.size(); ++i) {
        working.copyFrom(0, 0, corners[i], 0, 0, board::kSize, board::kSize);
        platform::writeFileAtomically(rows[i].target, working.bmpData());
    }
    if (unreadable)
        throw *unreadable;
}

} // namespace edit
