/*
 * Reads a PNG in two stages over one libpng read state: the constructor reads the header, takes
 * size and orientation from it and sets the conversions to RGB, then readWhole pulls the pixel
 * rows through them into a BlockAverager and turns the result upright. The stream has to stay open
 * and unmoved between the two, and its rows can be read once. A libpng error travels as PngFailure
 * and leaves through refuse.
 */
#include "platform/pictures/Png.h"

#include "platform/core/DecodeCancelled.h"
#include "platform/pictures/Exif.h"
#include "platform/pictures/PictureFormat.h"
#include "platform/pictures/PictureLimits.h"

#include <QCoreApplication>
#include <png.h>

namespace platform {
namespace {

// Carries libpng's message from failOnError to the catch blocks in PngPicture, where the picture's
// name is at hand.
struct PngFailure {
    QString text;
};

[[noreturn]] void failOnError(png_structp, png_const_charp message) { throw PngFailure{QString::fromUtf8(message)}; }

// Warnings about ancillary chunks (a colour profile libpng dislikes) leave the
// picture readable.
void ignoreWarning(png_structp, png_const_charp) {}

} // namespace

// Frees both libpng structures, also when the constructor refuses halfway: decoder_ is a finished
// member by then and is destroyed with what it holds.
struct PngPicture::Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Decoder() { png_destroy_read_struct(&png, &info, nullptr); }
};

PngPicture::PngPicture(std::FILE* stream, const QString& name) : decoder_(std::make_unique<Decoder>()), name_(name)
{
    Decoder& d = *decoder_;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failOnError, ignoreWarning);
    if (d.png)
        d.info = png_create_info_struct(d.png);
    if (!d.info)
        refuse(QCoreApplication::translate("Png", "メモリが足りません"));
    try {
        png_init_io(d.png, stream);
        png_set_user_limits(d.png, MaxBitmapSide, MaxBitmapSide);
        png_read_info(d.png, d.info);
        stored_ = QSize(int(png_get_image_width(d.png, d.info)), int(png_get_image_height(d.png, d.info)));
        png_uint_32 exifBytes = 0;
        png_bytep exif = nullptr;
        // An eXIf chunk holds the EXIF data without the six-byte prefix it has in a JPEG, so the
        // prefix is put in front. Its length is given because the literal contains zeros.
        if (png_get_eXIf_1(d.png, d.info, &exifBytes, &exif) && exif)
            orientation_.orientation =
                exifOrientation(QByteArray("Exif\0\0", 6) + QByteArray(reinterpret_cast<const char*>(exif), int(exifBytes)));
        // Every kind of PNG as 8-bit RGB.
        png_set_expand(d.png);
        png_set_scale_16(d.png);
        png_set_strip_alpha(d.png);
        png_set_gray_to_rgb(d.png);
        interlaced_ = png_set_interlace_handling(d.png) > 1;
        png_read_update_info(d.png, d.info);
    } catch (const PngFailure& failure) {
        refuse(failure.text);
    }
}

PngPicture::~PngPicture() = default;

std::int64_t PngPicture::wholeBytes(int denominator) const
{
    // 1000×800 pixels, upright, at 1: one row of 3,000 bytes, a result of 3,212,000 and 65,536 on
    // top make 3,280,536. Interlaced, the row becomes 2,400,000 bytes. Any other orientation
    // counts the result twice, for the turned copy.
    const std::int64_t row = std::int64_t(stored_.width()) * 3;
    const std::int64_t held = interlaced_ ? row * stored_.height() : row;
    const std::int64_t result = BlockAverager::bytes(stored_, denominator);
    return held + result * (orientation_.orientation == 1 ? 1 : 2) + 64 * 1024;
}

QImage PngPicture::readWhole(int denominator, std::stop_token stop)
{
    Decoder& d = *decoder_;
    BlockAverager averager(stored_, denominator);
    const size_t row = size_t(stored_.width()) * 3;
    try {
        // The buffers below and BlockAverager::add count on exactly three bytes a pixel; a longer
        // row would be written past the end of the line.
        if (png_get_rowbytes(d.png, d.info) != row)
            refuse(QCoreApplication::translate("Png", "この PNG の画素の形は扱えません"));
        if (!interlaced_) {
            std::vector<png_byte> line(row);
            for (int y = 0; y < stored_.height(); ++y) {
                if (stop.stop_requested())
                    throw DecodeCancelled();
                png_read_row(d.png, line.data(), nullptr);
                averager.add(y, line.data());
            }
        } else {
            // Each pass fills in more of every row: the rows are complete only
            // after the last.
            std::vector<png_byte> whole(row * size_t(stored_.height()));
            // The number of passes of an interlaced PNG. libpng wants every row asked for in each
            // pass, so 800 rows take 5,600 calls, all into the same buffer, which keeps the pixels
            // of earlier passes.
            const int passes = 7;
            for (int pass = 0; pass < passes; ++pass)
                for (int y = 0; y < stored_.height(); ++y) {
                    if (stop.stop_requested())
                        throw DecodeCancelled();
                    png_read_row(d.png, whole.data() + row * size_t(y), nullptr);
                }
            for (int y = 0; y < stored_.height(); ++y)
                averager.add(y, whole.data() + row * size_t(y));
        }
    } catch (const PngFailure& failure) {
        refuse(failure.text);
    }
    return orient(averager.take(), orientation_.orientation);
}

void PngPicture::refuse(const QString& reason) const { refusePicture(name_, PictureFormat::Png, reason); }

} // namespace platform
