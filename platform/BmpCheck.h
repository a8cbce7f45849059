#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Qt's BMP reader fills a file cut short with black and reports success, and
// takes a header's word for the size of the picture it allocates. Checks the
// header against the bytes present before decoding; raises AppError naming
// `name` and the reason when the file is short or its dimensions are absurd.
void checkBmpData(const QByteArray& data, const QString& name);

} // namespace platform
