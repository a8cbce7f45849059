#include "platform/Jpeg.h"

#include "platform/AppError.h"
#include "platform/Exif.h"
#include "platform/PictureLimits.h"
#include "rules/Orientation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>
#include <vector>

namespace platform {
namespace {

struct JpegFailure {
    QString text;
};

QString libjpegMessage(j_common_ptr cinfo)
{
    char buffer[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, buffer);
    return QString::fromLocal8Bit(buffer);
}

[[noreturn]] void failOnError(j_common_ptr cinfo)
{
    // Beyond its memory limit libjpeg would spill to disk, which it cannot.
    const int code = cinfo->err->msg_code;
    if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY)
        throw JpegFailure{QStringLiteral("展開するメモリが足りません (上限 %1 MB)").arg(MaxJpegMemory / (1024 * 1024))};
    throw JpegFailure{libjpegMessage(cinfo)};
}

// libjpeg only warns about a truncated file and pads it with grey; a picture
// with missing data is a broken picture, not a success.
void failOnWarning(j_common_ptr cinfo, int level)
{
    if (level < 0)
        throw JpegFailure{libjpegMessage(cinfo)};
}

// A CMYK sample as ink, 0 for none. Adobe's programs store the inks inverted
// and say so with their marker.
int ink(JSAMPLE stored, bool inverted) { return inverted ? 255 - stored : stored; }

// CMYK (libjpeg gives YCCK as CMYK too) as the RGB a viewer shows.
void cmykToRgb(const JSAMPLE* from, uchar* to, int pixels, bool inverted)
{
    for (int i = 0; i < pixels; ++i, from += 4, to += 3) {
        const int white = 255 - ink(from[3], inverted);
        for (int c = 0; c < 3; ++c)
            to[c] = static_cast<uchar>((255 - ink(from[c], inverted)) * white / 255);
    }
}

} // namespace

// One decompression with the error rules above, released however it ends.
class JpegPicture::Decoder {
public:
    Decoder()
    {
        cinfo.err = jpeg_std_error(&jerr);
        jerr.error_exit = failOnError;
        jerr.emit_message = failOnWarning;
        jpeg_create_decompress(&cinfo);
        cinfo.mem->max_memory_to_use = MaxJpegMemory;
    }
    ~Decoder() { jpeg_destroy_decompress(&cinfo); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Reads the header, keeping the EXIF segment, and refuses a picture too
    // large to hold before anything is allocated; returns its orientation.
    int readHeader()
    {
        jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
        jpeg_read_header(&cinfo, TRUE);
        if (!pictureSizeFits(cinfo.image_width, cinfo.image_height))
            throw JpegFailure{QStringLiteral("大きさ %1×%2 は扱えません").arg(cinfo.image_width).arg(cinfo.image_height)};
        cmyk_ = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
        cinfo.out_color_space = cmyk_ ? JCS_CMYK : JCS_RGB;
        for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
            const QByteArray payload(reinterpret_cast<const char*>(m->data), static_cast<qsizetype>(m->data_length));
            if (payload.startsWith(QByteArray("Exif\0\0", 6)))
                return exifOrientation(payload);
        }
        return 1;
    }

    // Decodes `region` of the output picture, skipping the rows above it and
    // the columns beside it as far as libjpeg can.
    QImage decodeRegion(const QRect& region)
    {
        // A cropped row's last column is smoothed as a picture edge: crop one
        // iMCU wider than needed, where the picture goes on.
        const JDIMENSION imcu = static_cast<JDIMENSION>(cinfo.max_h_samp_factor * cinfo.min_DCT_scaled_size);
        JDIMENSION left = static_cast<JDIMENSION>(region.x());
        JDIMENSION width = std::min(static_cast<JDIMENSION>(region.width()) + imcu, cinfo.output_width - left);
        if (width < cinfo.output_width)
            jpeg_crop_scanline(&cinfo, &left, &width);
        if (region.y() > 0)
            jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(region.y()));
        QImage part(region.size(), QImage::Format_RGB888);
        if (part.isNull())
            throw JpegFailure{QStringLiteral("%1×%2 ドットは大きすぎます").arg(region.width()).arg(region.height())};
        const size_t channels = static_cast<size_t>(cinfo.output_components);
        std::vector<JSAMPLE> row(static_cast<size_t>(cinfo.output_width) * channels);
        const JSAMPLE* wanted = row.data() + (static_cast<size_t>(region.x()) - left) * channels;
        for (int y = 0; y < region.height(); ++y) {
            JSAMPROW rows[] = {row.data()};
            if (jpeg_read_scanlines(&cinfo, rows, 1) != 1)
                throw JpegFailure{QStringLiteral("データが途中で終わっています")};
            if (cmyk_)
                cmykToRgb(wanted, part.scanLine(y), region.width(), cinfo.saw_Adobe_marker);
            else
                std::memcpy(part.scanLine(y), wanted, static_cast<size_t>(region.width()) * 3);
        }
        return part;
    }

    QSize outputSize() const
    {
        return {static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height)};
    }

    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};

private:
    bool cmyk_ = false;
};

namespace {

AppError notAJpeg(const QString& name, const JpegFailure& failure)
{
    return AppError(QStringLiteral("%1: JPEG を読み込めません (%2)").arg(name, failure.text));
}

int divideUp(int value, int by) { return (value + by - 1) / by; }

} // namespace

QRect scaledRegion(const QRect& region, int denominator)
{
    return QRect(QPoint(region.x() / denominator, region.y() / denominator),
                 QPoint(divideUp(region.x() + region.width(), denominator) - 1,
                        divideUp(region.y() + region.height(), denominator) - 1));
}

JpegPicture::JpegPicture(std::FILE* stream, const QString& name) : decoder_(std::make_unique<Decoder>()), name_(name)
{
    try {
        jpeg_stdio_src(&decoder_->cinfo, stream);
        orientation_ = decoder_->readHeader();
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name_, failure);
    }
    shown_ = exif::shownSize(orientation_, QSize(static_cast<int>(decoder_->cinfo.image_width),
                                           static_cast<int>(decoder_->cinfo.image_height)));
}

JpegPicture::JpegPicture(const QByteArray& data, const QString& name) : decoder_(std::make_unique<Decoder>()), name_(name)
{
    try {
        jpeg_mem_src(&decoder_->cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        orientation_ = decoder_->readHeader();
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name_, failure);
    }
    shown_ = exif::shownSize(orientation_, QSize(static_cast<int>(decoder_->cinfo.image_width),
                                           static_cast<int>(decoder_->cinfo.image_height)));
}

JpegPicture::~JpegPicture() = default;

QImage JpegPicture::readShown(const QRect& region, int denominator) { return decodeShown(region, denominator, false); }

QImage JpegPicture::readShownWhole(int denominator) { return decodeShown(QRect(QPoint(0, 0), shown_), denominator, true); }

QImage JpegPicture::decodeShown(const QRect& region, int denominator, bool toTheEnd)
{
    const QRect wanted = region.intersected(QRect(QPoint(0, 0), shown_));
    if (wanted.isEmpty())
        return {};
    try {
        jpeg_decompress_struct& cinfo = decoder_->cinfo;
        cinfo.scale_num = 1;
        cinfo.scale_denom = static_cast<unsigned>(denominator);
        jpeg_start_decompress(&cinfo);
        const QSize stored = decoder_->outputSize();
        const QRect scaled = scaledRegion(wanted, denominator).intersected(QRect(QPoint(0, 0), exif::shownSize(orientation_, stored)));
        const QImage part = decoder_->decodeRegion(exif::storedRect(orientation_, scaled, stored));
        // A part needs nothing below it: the rest of the file is never read.
        if (toTheEnd)
            jpeg_finish_decompress(&cinfo);
        else
            jpeg_abort_decompress(&cinfo);
        return orient(part, orientation_).convertToFormat(QImage::Format_RGB32);
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name_, failure);
    }
}

QImage JpegPicture::readStored()
{
    try {
        jpeg_start_decompress(&decoder_->cinfo);
        const QImage image = decoder_->decodeRegion(QRect(QPoint(0, 0), decoder_->outputSize()));
        jpeg_finish_decompress(&decoder_->cinfo);
        return image.convertToFormat(QImage::Format_RGB32);
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name_, failure);
    }
}

} // namespace platform
