#pragma once

#include "edit/PictureSetWriter.h"
#include "platform/pictures/PictureReader.h"
#include "rules/DataFiles.h"
#include "rules/EditRows.h"
#include "rules/Framing.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace bench {

// The set's template copied into `dir`, and `count` rows all naming `source`,
// each framed on its largest centred square, as a player picks a photo.
inline std::vector<edit::PictureRow> framedRows(const QString& source, const QTemporaryDir& dir, int count)
{
    const QSize shown = platform::PictureReader(source).size();
    QFile::copy(QStringLiteral(TAVRELON_DATA_DIR "/") + files::kTemplate, dir.filePath(files::kTemplate));
    std::vector<edit::PictureRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({source, dir.filePath(edit::kEditRows[size_t(i)].target), framing::largestCentred(shown)});
    return rows;
}

} // namespace bench
