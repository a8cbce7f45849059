#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stop_token>

namespace platform {

class AppError;

// The JPEG half of the picture reader (PictureReader.h), over libjpeg; only
// the reader uses it. One JPEG, its header read on opening, for one decode;
// CMYK and YCCK ones decode too. One of more than MaxJpegScans scans is
// refused on opening, before any is decoded. A file libjpeg cannot decode, or one that
// ends early, raises AppError with libjpeg's message. Each decode says
// beforehand what it will hold, for the picture budget, and libjpeg is held
// to its share of it. `name` is what the message calls the source.
class JpegPicture {
public:
    // A JPEG file, read from where `stream` stands.
    JpegPicture(std::FILE* stream, const QString& name);
    // A JPEG held in memory; `data` must outlive the picture.
    JpegPicture(const QByteArray& data, const QString& name);
    ~JpegPicture();
    JpegPicture(const JpegPicture&) = delete;
    JpegPicture& operator=(const JpegPicture&) = delete;

    // The size as image viewers show it (its EXIF orientation applied).
    QSize shownSize() const { return shown_; }
    // The size as stored.
    QSize storedSize() const;

    // `region` of the picture as shown, clipped to it, decoded at
    // 1/`denominator` (1, 2, 4 or 8) of its size as libjpeg scales. Only the
    // rows and columns it comes from are decoded and nothing after its last
    // row is read, so a large photo costs about what a small one does and
    // bytes after the picture are never read. Null when the region lies
    // outside the picture. Raises DecodeCancelled once `stop` is requested.
    QImage readShown(const QRect& region, int denominator, std::stop_token stop = {});
    // What readShown will hold: libjpeg's memory and the part it gives.
    std::int64_t readBytes(const QRect& region, int denominator);
    // `region` of the picture as stored, its orientation not applied, for the
    // game's own data pictures; the file is read to its end when the region
    // reaches the last row, so a picture cut short is refused.
    QImage readStored(const QRect& region);
    // What readStored will hold.
    std::int64_t storedBytes(const QRect& region);

    // The error this file's decode raises for `reason`.
    AppError refusal(const QString& reason) const;

private:
    class Decoder;
    void refuseManyScans(int scans) const;
    QRect scaledShown(const QRect& region, int denominator) const;

    std::unique_ptr<Decoder> decoder_;
    QString name_;
    int orientation_ = 1;
    QSize shown_;
};

// The part of a picture scaled to 1/`denominator` that `region` of the
// unscaled picture covers, as libjpeg scales: every pixel it touches, the
// sizes rounded up.
QRect scaledRegion(const QRect& region, int denominator);

} // namespace platform
