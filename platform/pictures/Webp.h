#pragma once

#include "platform/pictures/ScaledPicture.h"

#include <QByteArray>

#include <cstdio>

namespace platform {

// A WebP through libwebp, the file held in memory: still or animated (its
// first frame), lossy or lossless, decoded by libwebp at the scale asked for,
// fed in pieces so a decode stops between them. Alpha is dropped as a
// bitmap's is; an EXIF orientation is applied.
class WebpPicture : public ScaledPicture {
public:
    // The WebP in `stream`, a file of `fileSize` bytes.
    WebpPicture(std::FILE* stream, std::int64_t fileSize, const QString& name);

    QSize size() const override { return orientation_.shown(stored_); }
    std::int64_t wholeBytes(int denominator) const override;
    QImage readWhole(int denominator, std::stop_token stop) override;
    [[noreturn]] void refuse(const QString& reason) const override;

private:
    QByteArray data_;
    QString name_;
    // The first frame's bitstream inside data_.
    const uchar* frame_ = nullptr;
    size_t frameBytes_ = 0;
    bool lossless_ = false;
    QSize stored_;
    Oriented orientation_;
};

} // namespace platform
