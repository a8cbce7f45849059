#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A picture file open for reading, and its size in bytes.
struct PictureFile {
    std::unique_ptr<std::FILE, FileCloser> stream;
    std::int64_t size = 0;
};

// Opens a picture file. Only a regular file is opened: reading a FIFO or a
// device would wait for a writer that may never come, and the window with it.
// Raises AppError naming the file and the reason.
PictureFile openPictureFile(const QString& path);

// A player's picture that would have the game read `bytes` (more than
// MaxPictureFileBytes) is refused: raises AppError naming it and the size.
[[noreturn]] void refuseTooLarge(const QString& path, std::int64_t bytes);

} // namespace platform
