/*
 * Loads the whole file in the constructor and uses the demuxer to find the first frame's bitstream
 * and the EXIF orientation. readWhole feeds that bitstream to an incremental decoder that writes,
 * already scaled, straight into the result's pixels, then makes them opaque and turns them
 * upright. frame_ points into data_, so data_ must not be changed or reallocated once the
 * constructor has set it.
 */
#include "platform/pictures/Webp.h"

#include "platform/core/DecodeCancelled.h"
#include "platform/pictures/Exif.h"
#include "platform/pictures/PictureFormat.h"
#include "platform/pictures/PictureLimits.h"

#include <QCoreApplication>
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

// How much of the file each step of a decode is given.
constexpr size_t StepBytes = 256 * 1024;

struct DemuxCloser {
    void operator()(WebPDemuxer* d) const { WebPDemuxDelete(d); }
};

// Lets a unique_ptr free the decoder on every way out of readWhole, including a stop or a refusal
// in the middle of the data.
struct DecoderCloser {
    void operator()(WebPIDecoder* d) const { WebPIDelete(d); }
};

} // namespace

WebpPicture::WebpPicture(std::FILE* stream, std::int64_t fileSize, const QString& name) : name_(name)
{
    data_.resize(qsizetype(fileSize));
    if (std::fread(data_.data(), 1, size_t(fileSize), stream) != size_t(fileSize))
        refuse(QCoreApplication::translate("Webp", "ファイルが途中で切れています"));
    const WebPData whole{reinterpret_cast<const uint8_t*>(data_.constData()), size_t(data_.size())};
    const std::unique_ptr<WebPDemuxer, DemuxCloser> demux(WebPDemux(&whole));
    WebPIterator frame;
    if (!demux || !WebPDemuxGetFrame(demux.get(), 1, &frame))
        refuse(QCoreApplication::translate("Webp", "WebP として読み込めません"));
    // These bytes lie in data_, not in the iterator, so they stay valid after the iterator and the
    // demuxer are gone.
    frame_ = frame.fragment.bytes;
    frameBytes_ = frame.fragment.size;
    WebPDemuxReleaseIterator(&frame);
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(frame_, frameBytes_, &features) != VP8_STATUS_OK)
        refuse(QCoreApplication::translate("Webp", "WebP として読み込めません"));
    stored_ = QSize(features.width, features.height);
    lossless_ = features.format == 2;
    WebPChunkIterator exif;
    if (WebPDemuxGetChunk(demux.get(), "EXIF", 1, &exif)) {
        QByteArray payload(reinterpret_cast<const char*>(exif.chunk.bytes), qsizetype(exif.chunk.size));
        // The chunk may come with or without the prefix; adding it where it is absent gives
        // exifOrientation the same form either way.
        if (!payload.startsWith(QByteArray("Exif\0\0", 6)))
            payload.prepend(QByteArray("Exif\0\0", 6));
        orientation_.orientation = exifOrientation(payload);
        WebPDemuxReleaseChunkIterator(&exif);
    }
}

std::int64_t WebpPicture::wholeBytes(int denominator) const
{
    // A lossless picture is held whole by libwebp as it is decoded; a lossy one
    // a few rows of macroblocks at a time.
    const std::int64_t full = std::int64_t(stored_.width()) * stored_.height() * 4;
    // At 1000 pixels wide and 800 high, a lossy picture counts 256,000 + 1,048,576 = 1,304,576
    // bytes here, a lossless one 3,200,000. The file's own bytes are added below because data_
    // stays in memory during the decode.
    const std::int64_t inside = lossless_ ? full : std::int64_t(stored_.width()) * 64 * 4 + 1024 * 1024;
    const std::int64_t result = BlockAverager::bytes(stored_, denominator);
    return data_.size() + inside + result * (orientation_.orientation == 1 ? 1 : 2);
}

QImage WebpPicture::readWhole(int denominator, std::stop_token stop)
{
    QImage picture(scaledSide(stored_.width(), denominator), scaledSide(stored_.height(), denominator),
                   QImage::Format_RGB32);
    if (picture.isNull())
        refuse(QCoreApplication::translate("Webp", "メモリが足りません"));
    WebPDecoderConfig config;
    WebPInitDecoderConfig(&config);
    if (denominator > 1) {
        config.options.use_scaling = 1;
        config.options.scaled_width = picture.width();
        config.options.scaled_height = picture.height();
    }
    // Blue, green, red, alpha in memory is QImage's 32-bit pixel.
    config.output.colorspace = MODE_BGRA;
    // libwebp writes into the picture's own buffer instead of allocating one, so the picture must
    // stay in place until decoding ends, and stride and size must describe that buffer.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.bits();
    config.output.u.RGBA.stride = int(picture.bytesPerLine());
    config.output.u.RGBA.size = size_t(picture.sizeInBytes());
    // The decoder goes on using config after this call; config is declared first and so outlives
    // it.
    const std::unique_ptr<WebPIDecoder, DecoderCloser> decoder(WebPIDecode(nullptr, 0, &config));
    if (!decoder)
        refuse(QCoreApplication::translate("Webp", "WebP として読み込めません"));
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    for (size_t given = 0; status == VP8_STATUS_SUSPENDED && given < frameBytes_;) {
        if (stop.stop_requested())
            throw DecodeCancelled();
        given = std::min(frameBytes_, given + StepBytes);
        // WebPIUpdate takes all the data from the start of the frame, not just the new piece. A
        // frame of 600,000 bytes is given as 262,144, then 524,288, then 600,000. A status still
        // suspended after the last step means the bitstream ended early.
        status = WebPIUpdate(decoder.get(), frame_, given);
    }
    if (status != VP8_STATUS_OK)
        refuse(status == VP8_STATUS_SUSPENDED ? QCoreApplication::translate("Webp", "ファイルが途中で切れています")
                                              : QCoreApplication::translate("Webp", "WebP として読み込めません"));
    // Alpha is dropped, as a bitmap's is.
    for (int y = 0; y < picture.height(); ++y) {
        // Format_RGB32 expects 0xff in the top byte of a pixel, where libwebp has put the alpha;
        // the colours are left as decoded, not blended.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] |= 0xff000000u;
    }
    return orient(picture, orientation_.orientation);
}

void WebpPicture::refuse(const QString& reason) const { refusePicture(name_, PictureFormat::Webp, reason); }

} // namespace platform
