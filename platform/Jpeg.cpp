#include "platform/Jpeg.h"

#include "platform/AppError.h"

#include <cstdio>
#include <jpeglib.h>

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

} // namespace

QImage decodeJpeg(const QByteArray& data, const QString& name)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jerr.error_exit = failOnError;
    jerr.emit_message = failOnWarning;

    QImage image;
    try {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                       QImage::Format_RGB888);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
    } catch (const JpegFailure& failure) {
        jpeg_destroy_decompress(&cinfo);
        throw AppError(QStringLiteral("%1: JPEG を読み込めません (%2)").arg(name, failure.text));
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace platform
