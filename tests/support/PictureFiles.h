#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// Pictures the tests and benchmarks make for themselves.

// A picture with detail everywhere, like a photo: no two of its squares look
// alike, and a different seed gives a different picture.
QImage photoLike(int width, int height, int seed);

// The top-left corner of a picture file as the game reads it (upright), at
// most `corner` in size.
QImage readCorner(const QString& path, QSize corner);

// A clear sky as a camera sees it: deep blue overhead paling to the horizon,
// with a little grain.
QImage sky(int width, int height);

// The picture as a baseline JPEG file.
QByteArray jpegBytes(const QImage& picture, int quality = 92);

// How a JPEG made through libjpeg itself is stored.
struct JpegForm {
    enum Colours { Ycc, Cmyk, Ycck };
    Colours colours = Ycc;
    // CMYK stored inverted under Adobe's marker, as Adobe's programs write
    // it; without it, plain inks and no marker. YCCK always has the marker.
    bool adobe = true;
    bool progressive = false;
    // Every channel at full resolution rather than colour at half.
    bool fullColour = false;
    // A progressive file of exactly this many scans (at least 190 in colour):
    // one for the DC, the rest each one AC coefficient of one channel, refined
    // bit by bit. Zero for libjpeg's own progression.
    int scans = 0;
};
QByteArray jpegBytes(const QImage& picture, const JpegForm& form);

// A JPEG file of `size` made through libjpeg one row at a time, so a baseline
// picture of any size costs a row (a progressive one holds its coefficients):
// `row` gives each row's colours, top to bottom.
void writeJpegRows(const QString& path, QSize size, const std::function<void(int y, QRgb* line)>& row, int quality = 90,
                   bool progressive = false);

// A photo of any size one row at a time: broad colour fields and a fine
// texture, cheap to make. A function for writeJpegRows and writeBmpRows.
class PhotoRows {
public:
    explicit PhotoRows(QSize size);
    void operator()(int y, QRgb* line) const;

private:
    std::vector<int> across_, down_;
};

// An uncompressed 24- or 32-bit bitmap file of `size`, stored bottom-up,
// written one row at a time.
void writeBmpRows(const QString& path, QSize size, int bits, const std::function<void(int y, QRgb* line)>& row);

// A run-length (RLE8) bitmap file of `size` with the palette `colours`,
// written one row at a time: `row` gives each row's palette indices, top to
// bottom. A picture of broad bands costs a few bytes a row.
void writeRle8Rows(const QString& path, QSize size, const std::vector<QRgb>& colours,
                   const std::function<void(int y, uchar* indices)>& row);

// The JPEG with its frame header declaring `size`: a few bytes that ask for
// a picture of any size.
QByteArray withDeclaredSize(const QByteArray& jpeg, QSize size);

// The JPEG with an EXIF segment recording `orientation` (1..8), in big- or
// little-endian byte order, inserted after its start marker.
QByteArray withExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian = true);

// The picture as a 24-bit BMP file.
QByteArray bmpBytes(const QImage& picture);

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
