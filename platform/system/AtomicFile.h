#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// A replacement for the file at `path`: a new file beside the old one, hidden
// and marked as the game's (".<name>.tavrelon-" and six letters or digits),
// written in full and flushed to disk, not yet in its place. Dropped without
// commit() it is removed again, so several files can be readied first and
// none replaced when one of them fails. A full disk or a read-only directory
// raises AppError naming the file and the reason. A file made read-only and
// a directory in the way are refused; a symbolic link is written through to
// the file it names.
class PreparedFile {
public:
    PreparedFile(const QString& path, const QByteArray& bytes);
    ~PreparedFile();
    PreparedFile(PreparedFile&& other) noexcept;
    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;
    PreparedFile& operator=(PreparedFile&&) = delete;

    // Renames the new file over the old one: the file is either old or new,
    // whatever happens. Raises AppError when the rename fails.
    void commit();

private:
    QString path_;
    QByteArray target_;
    QByteArray temp_; // empty once committed
};

// Replaces the file at `path` with `bytes`: a crash, a full disk or a
// read-only directory leaves the old file whole.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// Removes from `directory` the new files a write of one of `names` left when
// the program was killed before putting it in place: hidden, marked as the
// game's, ".001.bmp.tavrelon-" and six letters or digits. Nothing else is
// touched, whatever its name, and a leftover that cannot be removed is left.
void removeLeftoverTemporaries(const QString& directory, const QStringList& names);

} // namespace platform
