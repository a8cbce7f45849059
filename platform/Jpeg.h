#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Decodes a whole JPEG through libjpeg. A file libjpeg cannot decode, or one
// that ends early, raises AppError with libjpeg's message; `name` is what the
// message calls the source.
QImage decodeJpeg(const QByteArray& data, const QString& name);

} // namespace platform
