#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the file at `path` with `bytes`: a new file beside the old one,
// written in full and flushed to disk, then renamed over it. A crash, a full
// disk or a read-only directory leaves the old file whole; the failure raises
// AppError naming the file and the reason. A file made read-only is refused,
// and a symbolic link is written through to the file it names.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace platform
