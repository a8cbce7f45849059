#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace platform {

// A regular file open for reading: its descriptor, closed with the object, and
// its size in bytes when it was opened.
class RegularFile {
public:
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    ~RegularFile();

    int fd() const { return fd_; }
    std::int64_t size() const { return size_; }
    // Up to `count` bytes from where the last read ended; fewer only at the end
    // of the file. Raises AppError naming the file when reading fails.
    QByteArray read(std::int64_t count);
    // Hands the descriptor to a stdio stream, which closes it from then on.
    std::FILE* intoStream();

private:
    friend RegularFile openRegularFile(const QString& path);
    RegularFile(QString path, int fd, std::int64_t size);

    QString path_;
    int fd_;
    std::int64_t size_;
};

// Opens a file for reading, a data file the player has not written from the
// installed defaults. Only a regular file is opened: reading a FIFO or a
// device would wait for a writer that may never come, and the game with it.
// Raises AppError naming the file and the reason.
RegularFile openRegularFile(const QString& path);

// The whole of a regular file; one larger than `maxBytes` is refused by name
// before it is read.
QByteArray readRegularFile(const QString& path, std::int64_t maxBytes);

// Raises AppError naming the file when `path` names something that is there but
// is no regular file. It opens nothing, so it never waits; a missing file passes,
// for callers that treat it as they always have.
void refuseNonRegularFile(const QString& path);

} // namespace platform
