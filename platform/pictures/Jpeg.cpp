#include "platform/pictures/Jpeg.h"

#include "platform/core/AppError.h"
#include "platform/core/DecodeCancelled.h"
#include "platform/pictures/Exif.h"
#include "platform/pictures/PictureLimits.h"
#include "rules/Orientation.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>
#include <unistd.h>
#include <array>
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
    // Beyond the memory it was allowed libjpeg would spill to disk, which it cannot.
    const int code = cinfo->err->msg_code;
    if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY)
        throw JpegFailure {QCoreApplication::translate("Jpeg", "展開するメモリが足りません (許した %1 MB を超えます)")
                               .arg(cinfo->mem->max_memory_to_use / (1024 * 1024))};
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

std::int64_t roundUp(std::int64_t value, std::int64_t to) { return (value + to - 1) / to * to; }

// libjpeg's own memory for a decode at the output scale already set: a
// progressive or multi-scan file holds every DCT coefficient of the picture
// (each component's blocks, its sampling considered, 128 bytes a block); any
// file holds a few rows of blocks at the output scale for the inverse DCT,
// upsampling and colour conversion, and its tables.
std::int64_t libjpegBytes(j_decompress_ptr cinfo)
{
    std::int64_t bytes = 2 * 1024 * 1024;
    const bool wholeCoefficients = jpeg_has_multiple_scans(cinfo);
    for (int c = 0; c < cinfo->num_components; ++c) {
        const jpeg_component_info& comp = cinfo->comp_info[c];
        const std::int64_t across = roundUp(comp.width_in_blocks, comp.h_samp_factor);
        if (wholeCoefficients)
            bytes += across * roundUp(comp.height_in_blocks, comp.v_samp_factor) * std::int64_t(sizeof(JBLOCK));
        // The context rows of the main buffer: three iMCU rows and pointers to them.
        bytes += across * comp.DCT_scaled_size * comp.v_samp_factor * comp.DCT_scaled_size * 4;
    }
    // Rows upsampled, converted to colour, and ours.
    bytes += std::int64_t(cinfo->output_width) * cinfo->out_color_components * cinfo->max_v_samp_factor
        * cinfo->min_DCT_scaled_size * 4;
    return bytes;
}

// libjpeg's progress callback, between rows and scans, ends the decode when
// its caller asks.
struct StopWatch {
    jpeg_progress_mgr progress{};
    std::stop_token stop;
};

void checkStop(j_common_ptr cinfo)
{
    if (reinterpret_cast<StopWatch*>(cinfo->progress)->stop.stop_requested())
        throw DecodeCancelled();
}

// Bytes of a file from an offset on, read a block at a time; -1 at its end.
class FileBytes {
public:
    FileBytes(int fd, off_t from) : fd_(fd), at_(from) {}
    int next()
    {
        if (pos_ == got_) {
            const ssize_t n = ::pread(fd_, block_.data(), block_.size(), at_);
            if (n <= 0)
                return -1;
            at_ += n;
            got_ = size_t(n);
            pos_ = 0;
        }
        return block_[pos_++];
    }

private:
    int fd_;
    off_t at_;
    std::array<unsigned char, 64 * 1024> block_{};
    size_t got_ = 0, pos_ = 0;
};

class MemoryBytes {
public:
    explicit MemoryBytes(const QByteArray& data) : data_(data) {}
    int next() { return pos_ < data_.size() ? static_cast<unsigned char>(data_[pos_++]) : -1; }

private:
    const QByteArray& data_;
    qsizetype pos_ = 0;
};

// The scans (start-of-scan markers) of a JPEG, walking its marker segments
// and stepping over each scan's coded data; counting stops past `limit`.
template <class Bytes>
int countScans(Bytes& bytes, int limit)
{
    // The code of the next marker: after its 0xFF and any fill bytes.
    const auto markerFrom = [&bytes](int b) {
        while (b != -1 && b != 0xFF)
            b = bytes.next();
        while (b == 0xFF)
            b = bytes.next();
        return b;
    };
    int scans = 0;
    int code = markerFrom(bytes.next());
    while (code != -1 && code != 0xD9) {
        if (code == 0xD8 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            code = markerFrom(bytes.next());
            continue;
        }
        const int high = bytes.next(), low = bytes.next();
        if (low == -1)
            return scans;
        for (int left = (high << 8 | low) - 2; left > 0; --left)
            if (bytes.next() == -1)
                return scans;
        if (code == 0xDA && ++scans > limit)
            return scans;
        // In a scan's coded data a 0xFF is followed by 0 (a stuffed byte)
        // or a restart marker; any other code ends the scan.
        code = markerFrom(bytes.next());
        while (code == 0 || (code >= 0xD0 && code <= 0xD7))
            code = markerFrom(bytes.next());
    }
    return scans;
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
        watch.progress.progress_monitor = checkStop;
        cinfo.progress = &watch.progress;
    }
    ~Decoder() { jpeg_destroy_decompress(&cinfo); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Reads the header, keeping the EXIF segment; returns the orientation.
    int readHeader()
    {
        jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
        jpeg_read_header(&cinfo, TRUE);
        cmyk_ = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
        cinfo.out_color_space = cmyk_ ? JCS_CMYK : JCS_RGB;
        for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
            const QByteArray payload(reinterpret_cast<const char*>(m->data), static_cast<qsizetype>(m->data_length));
            if (payload.startsWith(QByteArray("Exif\0\0", 6)))
                return exifOrientation(payload);
        }
        return 1;
    }

    // Sets the output scale; returns what libjpeg will take at it.
    std::int64_t scaleTo(int denominator)
    {
        cinfo.scale_num = 1;
        cinfo.scale_denom = static_cast<unsigned>(denominator);
        jpeg_calc_output_dimensions(&cinfo);
        return libjpegBytes(&cinfo);
    }

    // Starts the decode at the scale set, libjpeg held to `memory`.
    void start(std::int64_t memory, std::stop_token stop)
    {
        cinfo.mem->max_memory_to_use = static_cast<long>(memory);
        watch.stop = std::move(stop);
        jpeg_start_decompress(&cinfo);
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
            throw JpegFailure {QCoreApplication::translate("Jpeg", "%1×%2 ドットは大きすぎます")
                                   .arg(region.width())
                                   .arg(region.height())};
        const size_t channels = static_cast<size_t>(cinfo.output_components);
        std::vector<JSAMPLE> row(static_cast<size_t>(cinfo.output_width) * channels);
        const JSAMPLE* wanted = row.data() + (static_cast<size_t>(region.x()) - left) * channels;
        for (int y = 0; y < region.height(); ++y) {
            checkStop(reinterpret_cast<j_common_ptr>(&cinfo));
            JSAMPROW rows[] = {row.data()};
            if (jpeg_read_scanlines(&cinfo, rows, 1) != 1)
                throw JpegFailure {QCoreApplication::translate("Jpeg", "データが途中で終わっています")};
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
    StopWatch watch;

private:
    bool cmyk_ = false;
};

namespace {

AppError notAJpeg(const QString& name, const JpegFailure& failure)
{
    return AppError(QCoreApplication::translate("Jpeg", "%1: JPEG を読み込めません (%2)").arg(name, failure.text));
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
    const off_t start = ftello(stream);
    try {
        jpeg_stdio_src(&decoder_->cinfo, stream);
        orientation_ = decoder_->readHeader();
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name_, failure);
    }
    if (jpeg_has_multiple_scans(&decoder_->cinfo)) {
        FileBytes bytes(fileno(stream), start);
        refuseManyScans(countScans(bytes, MaxJpegScans));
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
    if (jpeg_has_multiple_scans(&decoder_->cinfo)) {
        MemoryBytes bytes(data);
        refuseManyScans(countScans(bytes, MaxJpegScans));
    }
    shown_ = exif::shownSize(orientation_, QSize(static_cast<int>(decoder_->cinfo.image_width),
                                           static_cast<int>(decoder_->cinfo.image_height)));
}

JpegPicture::~JpegPicture() = default;

// Each scan is a pass over the whole picture: a file of hundreds would hold
// its decode for many seconds, so it is refused before any is decoded.
void JpegPicture::refuseManyScans(int scans) const
{
    if (scans > MaxJpegScans)
        throw refusal(QCoreApplication::translate("Jpeg", "スキャンが %1 を超えています (画像の作りが異常です)").arg(MaxJpegScans));
}

QSize JpegPicture::storedSize() const
{
    return {static_cast<int>(decoder_->cinfo.image_width), static_cast<int>(decoder_->cinfo.image_height)};
}

AppError JpegPicture::refusal(const QString& reason) const { return notAJpeg(name_, JpegFailure{reason}); }

QRect JpegPicture::scaledShown(const QRect& region, int denominator) const
{
    return scaledRegion(region.intersected(QRect(QPoint(0, 0), shown_)), denominator)
        .intersected(QRect(QPoint(0, 0), exif::shownSize(orientation_, decoder_->outputSize())));
}

std::int64_t JpegPicture::readBytes(const QRect& region, int denominator)
{
    try {
        const std::int64_t libjpeg = decoder_->scaleTo(denominator);
        const QRect scaled = scaledShown(region, denominator);
        // The part decoded, the part turned upright and the part in colour.
        return libjpeg + std::int64_t(scaled.width()) * scaled.height() * (3 + 3 + 4);
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name_, failure);
    }
}

QImage JpegPicture::readShown(const QRect& region, int denominator, std::stop_token stop)
{
    const QRect wanted = region.intersected(QRect(QPoint(0, 0), shown_));
    if (wanted.isEmpty())
        return {};
    try {
        jpeg_decompress_struct& cinfo = decoder_->cinfo;
        // libjpeg held to what the budget was told it would take.
        const std::int64_t memory = decoder_->scaleTo(denominator);
        const QRect scaled = scaledShown(wanted, denominator);
        decoder_->start(memory, std::move(stop));
        const QImage part = decoder_->decodeRegion(exif::storedRect(orientation_, scaled, decoder_->outputSize()));
        // The part needs nothing after its last row: the rest of the file,
        // whatever follows the picture, is never read.
        jpeg_abort_decompress(&cinfo);
        return orient(part, orientation_).convertToFormat(QImage::Format_RGB32);
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name_, failure);
    }
}

std::int64_t JpegPicture::storedBytes(const QRect& region)
{
    try {
        // The part decoded and the part in colour.
        return decoder_->scaleTo(1) + std::int64_t(region.width()) * region.height() * (3 + 4);
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name_, failure);
    }
}

QImage JpegPicture::readStored(const QRect& region)
{
    try {
        decoder_->start(decoder_->scaleTo(1), {});
        const QImage image = decoder_->decodeRegion(region);
        if (region.bottom() + 1 == decoder_->outputSize().height())
            jpeg_finish_decompress(&decoder_->cinfo);
        else
            jpeg_abort_decompress(&decoder_->cinfo);
        return image.convertToFormat(QImage::Format_RGB32);
    } catch (const JpegFailure& failure) {
        throw notAJpeg(name_, failure);
    }
}

} // namespace platform
