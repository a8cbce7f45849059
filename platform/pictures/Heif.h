#pragma once

#include "platform/pictures/PictureFormat.h"
#include "platform/pictures/ScaledPicture.h"

#include <QByteArray>

#include <cstdio>
#include <memory>

namespace platform {

// A HEIC/HEIF or AVIF through libheif, the file held in memory: its primary
// picture, turned and mirrored as the file says (libheif applies its own
// rotation and mirroring; an EXIF orientation only where the file has none of
// them, so no turn is applied twice). The picture is taken in the colours it
// was coded in and converted to 8-bit RGB row by row into the scaled result,
// so a 48-megapixel photo never exists whole as RGB. libheif decodes the whole
// picture in one call: a decode stops before it and between rows after it.
class HeifPicture : public ScaledPicture {
public:
    HeifPicture(std::FILE* stream, std::int64_t fileSize, PictureFormat format, const QString& name);
    ~HeifPicture() override;

    QSize size() const override { return orientation_.shown(stored_); }
    std::int64_t wholeBytes(int denominator) const override;
    QImage readWhole(int denominator, std::stop_token stop) override;
    [[noreturn]] void refuse(const QString& reason) const override;

private:
    struct Handles;
    QByteArray data_;
    std::unique_ptr<Handles> handles_;
    PictureFormat format_;
    QString name_;
    QSize stored_;
    Oriented orientation_;
    bool turned_ = false;
    bool grid_ = false;
    double samplesPerPixel_ = 3.0;
    int sampleBytes_ = 1;
};

// Whether an ISO media file says to rotate or mirror a picture ('irot' or
// 'imir' among its item properties).
bool heifHasTransforms(const QByteArray& data);
// Whether its picture is a grid of tiles coded one by one, as phones store
// large photos ('grid' among its item types).
bool heifHasGrid(const QByteArray& data);
// How many samples a pixel has in its codec's configuration ('hvcC' or
// 'av1C'): 1.5 for colour at a quarter of the pixels, 3 at every one; 3,
// the most, when the file does not say.
double heifSamplesPerPixel(const QByteArray& data);

} // namespace platform
