#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

// The bytes at the start of a bitmap file that checkBmpHeader looks at.
constexpr std::int64_t BmpHeadBytes = 54;

// Qt's BMP reader fills a file cut short with black and reports success, and
// takes a header's word for the size of the picture it allocates. Checks the
// header (`head`, the file's first BmpHeadBytes or all of a shorter file)
// against the file's size before anything else is read; raises AppError naming
// `name` and the reason when the file is short or its dimensions are absurd.
// Returns how many bytes from the start the picture takes.
std::int64_t checkBmpHeader(const QByteArray& head, std::int64_t fileSize, const QString& name);

} // namespace platform
