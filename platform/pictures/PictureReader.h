#pragma once

#include "rules/Framing.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <stop_token>

namespace platform {

// Every picture file the game reads is read here: a JPEG through libjpeg and
// turned upright by its EXIF orientation, a bitmap row by row from the file
// once its header has been checked against it. Only a regular file is opened,
// and of a player's picture no more than MaxPictureFileBytes is read. Every
// decode first takes what it will hold from the picture budget
// (PictureBudget.h), waiting while other decodes hold it; one that could
// never fit is refused saying how much it needs. The UI thread never waits:
// a decode of its own that does not fit beside the others now is refused. A
// failure raises AppError naming the file and the reason. A decode given a
// std::stop_token ends between rows once a stop is requested,
// raising DecodeCancelled (DecodeCancelled.h).

// A picture file the player names: a bitmap when the name's last four
// characters read ".BMP" in any case, otherwise a JPEG whatever its name.
bool namesBitmap(const QString& path);

// One picture file the player names, open for one read: the header is read on
// opening, the picture when asked for.
class PictureReader {
public:
    explicit PictureReader(const QString& path);
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // The size of the picture as shown, upright.
    QSize size() const;
    // `region` of the upright picture, clipped to it, at 1/`denominator` (1,
    // 2, 4 or 8) of its size: every pixel the region touches, sizes rounded up.
    // A JPEG is decoded scaled by libjpeg and only as far as the region needs,
    // so a large photo costs about what a small one does; a bitmap's pixels
    // are averaged block by block as its rows are read. Null when the region
    // lies outside the picture.
    QImage read(const QRect& region, int denominator = 1, std::stop_token stop = {});
    // The whole upright picture at 1/`denominator`. A JPEG is read up to its
    // last row: one cut short is refused, bytes after the picture are not read.
    QImage readWhole(int denominator = 1, std::stop_token stop = {});
    // `square` of the upright picture (inside it) scaled to `side`×`side` by
    // area averaging. A JPEG is decoded at the coarsest of libjpeg's scales
    // that still gives `side` pixels across the square, and only as far as the
    // square needs; a bitmap is averaged from all its pixels as they are read.
    QImage readSquare(const QRect& square, int side, std::stop_token stop = {});

private:
    struct Source;
    std::unique_ptr<Source> source_;
};

// The coarsest of libjpeg's scales, 1/8 to 1/1, at which `shown` still
// measures at least `atLeast` where it can.
int coarsestDenominator(QSize shown, QSize atLeast);

// The stage picture a picture file gives with `frame`, exactly as a picture set
// is written: the framed square (kept inside the picture) scaled to
// `stage`×`stage`; or, for a picture too small to frame, its top-left corner
// unscaled, smaller than the stage picture where the picture is.
QImage readStagePicture(const QString& path, framing::Frame frame, int stage = framing::kStageSide,
                        std::stop_token stop = {});

// A copy of a picture for a preview, and the size of the whole picture.
struct PicturePreview {
    QImage picture;
    QSize fullSize;
};

// The whole upright picture for a preview, at the coarsest of libjpeg's scales
// that still covers `bound`; a bitmap of up to MaxWholeBitmapPreviewPixels
// as it is.
PicturePreview readPicturePreview(const QString& path, QSize bound, std::stop_token stop = {});

// A picture file of the game's own data (or the player's file in its place),
// as stored: a JPEG when the name ends ".jpg" or ".jpeg" in any case,
// otherwise a bitmap (through Qt). JPEG data in a ".bmp" file is a broken
// bitmap, not a JPEG. Held to the limits of data pictures (PictureLimits.h)
// and to the picture budget like every decode. Only `shown` of it from its
// top-left corner is kept, for a control that shows no more; all of it when
// `shown` is empty.
struct DataPicture {
    QImage picture;
    // What the file stores a pixel in: a bitmap's bits, 24 for a JPEG.
    int bitsPerPixel = 24;
};
DataPicture readDataPicture(const QString& path, QSize shown = {});

// A JPEG held in memory (a picture stored with the program), whole and as
// stored, within the budget; `name` is what a message calls it.
QImage decodeJpeg(const QByteArray& data, const QString& name);

} // namespace platform
