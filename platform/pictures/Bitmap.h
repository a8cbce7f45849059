#pragma once

#include "platform/pictures/BmpCheck.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <stop_token>
#include <vector>

namespace platform {

// The bitmap half of the picture reader (PictureReader.h); only the reader
// uses it. One bitmap file a player names, its headers read on opening.
// Uncompressed and bit-field bitmaps of every depth, stored from the bottom up
// or the top down, are read row by row from the file straight into what is
// asked for, so a huge bitmap costs about the picture it gives; run-length
// ones are decoded whole through Qt, one byte a pixel, and their rows read
// from that as from the file. Each read says beforehand what it will hold,
// for the picture budget. Failures raise AppError naming the file.
class BitmapPicture {
public:
    // The bitmap in `stream`, a file of `fileSize` bytes.
    BitmapPicture(std::FILE* stream, std::int64_t fileSize, const QString& name);

    QSize size() const { return {int(header_.width), int(header_.height)}; }

    // `region`, clipped to the picture, at 1/`denominator` of its size, the
    // sizes rounded up as libjpeg's are: each pixel the mean of the ones it
    // covers. Null when the region lies outside the picture.
    QImage read(const QRect& region, int denominator, std::stop_token stop);
    std::int64_t readBytes(const QRect& region, int denominator) const;
    // `square` (inside the picture) scaled to `side`×`side` by area averaging,
    // exactly as downscaleSquare scales it.
    QImage readSquare(const QRect& square, int side, std::stop_token stop);
    std::int64_t squareBytes(int side) const;

private:
    bool streamed() const;
    std::int64_t rowBytes() const;
    std::int64_t chunkBytes() const;
    std::int64_t wholeBytes() const;
    void readPalette(const QByteArray& head);
    void readMasks(const QByteArray& head);
    // Rows `top` to `bottom` of the picture as shown, in that order, each as
    // the colours of columns `left` to `right`.
    template <typename Row>
    void forEachRow(int top, int bottom, int left, int right, std::stop_token stop, Row row);
    void convert(const uchar* stored, int left, int right, QRgb* out) const;
    QImage readWhole();

    int fd_;
    std::int64_t fileSize_;
    QString name_;
    BmpHeader header_;
    std::vector<QRgb> palette_;
    // Red, green and blue: where each lies in a 16- or 32-bit pixel.
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        std::uint32_t max = 0;
    };
    std::array<Channel, 3> channels_{};
};

} // namespace platform
