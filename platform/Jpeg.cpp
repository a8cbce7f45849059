#include "platform/Jpeg.h"

#include "platform/AppError.h"
#include "platform/Exif.h"
#include "platform/PictureLimits.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <memory>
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
    throw JpegFailure{libjpegMessage(cinfo)};
}

// libjpeg only warns about a truncated file and pads it with grey; a picture
// with missing data is a broken picture, not a success.
void failOnWarning(j_common_ptr cinfo, int level)
{
    if (level < 0)
        throw JpegFailure{libjpegMessage(cinfo)};
}

// One decompression with the error rules above, released however it ends.
class Decoder {
public:
    Decoder()
    {
        cinfo.err = jpeg_std_error(&jerr);
        jerr.error_exit = failOnError;
        jerr.emit_message = failOnWarning;
        jpeg_create_decompress(&cinfo);
    }
    ~Decoder() { jpeg_destroy_decompress(&cinfo); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Reads the header, keeping the EXIF segment; returns its orientation.
    int readHeader()
    {
        jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_RGB;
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
        std::vector<JSAMPLE> row(static_cast<size_t>(cinfo.output_width) * 3);
        const size_t skip = (static_cast<size_t>(region.x()) - left) * 3;
        for (int y = 0; y < region.height(); ++y) {
            JSAMPROW rows[] = {row.data()};
            if (jpeg_read_scanlines(&cinfo, rows, 1) != 1)
                throw JpegFailure{QStringLiteral("データが途中で終わっています")};
            std::memcpy(part.scanLine(y), row.data() + skip, static_cast<size_t>(region.width()) * 3);
        }
        return part;
    }

    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
};

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openFile(const QString& path)
{
    if (path.isEmpty())
        throw AppError(QStringLiteral("ファイル名がありません"));
    if (QFileInfo(path).isDir())
        throw AppError(QStringLiteral("%1 はフォルダです").arg(path));
    File f(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!f)
        throw AppError(QStringLiteral("%1 を開けません (%2)").arg(path, systemError()));
    return f;
}

AppError notAJpeg(const QString& name, const JpegFailure& failure)
{
    return AppError(QStringLiteral("%1: JPEG を読み込めません (%2)").arg(name, failure.text));
}

} // namespace

QImage decodeJpeg(const QByteArray& data, const QString& name)
{
    try {
        Decoder d;
        jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&d.cinfo, TRUE);
        if (!pictureSizeFits(d.cinfo.image_width, d.cinfo.image_height))
            throw JpegFailure{QStringLiteral("大きさ %1×%2 は扱えません").arg(d.cinfo.image_width).arg(d.cinfo.image_height)};
        d.cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&d.cinfo);
        const QImage image = d.decodeRegion(QRect(0, 0, static_cast<int>(d.cinfo.output_width),
                                                  static_cast<int>(d.cinfo.output_height)));
        jpeg_finish_decompress(&d.cinfo);
        return image.convertToFormat(QImage::Format_RGB32);
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name, failure);
    }
}

QImage readJpegCorner(const QString& path, QSize corner)
{
    const File file = openFile(path);
    try {
        Decoder d;
        jpeg_stdio_src(&d.cinfo, file.get());
        const int orientation = d.readHeader();
        jpeg_start_decompress(&d.cinfo);
        const QSize stored(static_cast<int>(d.cinfo.output_width), static_cast<int>(d.cinfo.output_height));
        const QSize wanted = corner.boundedTo(shownSize(orientation, stored));
        // Nothing below the corner is needed: the rest of the file is never read.
        const QImage part = d.decodeRegion(storedCorner(orientation, wanted, stored));
        jpeg_abort_decompress(&d.cinfo);
        return orient(part, orientation).convertToFormat(QImage::Format_RGB32);
    } catch (const JpegFailure& failure) {
        throw notAJpeg(path, failure);
    }
}

PicturePreview readJpegPreview(const QString& path, QSize bound)
{
    const File file = openFile(path);
    try {
        Decoder d;
        jpeg_stdio_src(&d.cinfo, file.get());
        const int orientation = d.readHeader();
        const QSize stored(static_cast<int>(d.cinfo.image_width), static_cast<int>(d.cinfo.image_height));
        const QSize shown = shownSize(orientation, stored);
        // The coarsest of libjpeg's scales that still covers the preview.
        unsigned denominator = 8;
        while (denominator > 1
               && (shown.width() / static_cast<int>(denominator) < bound.width()
                   || shown.height() / static_cast<int>(denominator) < bound.height()))
            denominator /= 2;
        d.cinfo.scale_num = 1;
        d.cinfo.scale_denom = denominator;
        jpeg_start_decompress(&d.cinfo);
        const QImage small = d.decodeRegion(QRect(0, 0, static_cast<int>(d.cinfo.output_width),
                                                  static_cast<int>(d.cinfo.output_height)));
        jpeg_finish_decompress(&d.cinfo);
        return {orient(small, orientation).convertToFormat(QImage::Format_RGB32), shown};
    } catch (const JpegFailure& failure) {
        throw notAJpeg(path, failure);
    }
}

} // namespace platform
