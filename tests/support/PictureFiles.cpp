/*
 * Makes test pictures by formula and encodes them as JPEG or BMP, in memory or straight to a file.
 * Qt's writers serve the plain cases; libjpeg and hand-built headers serve forms that need exact
 * control, such as ink colours, a set number of scans, run-length rows or an EXIF tag. The row
 * writers ask a callback for one line at a time, so the caller need not hold a whole picture. Two
 * functions patch finished JPEG bytes without encoding them again.
 */
#include "tests/support/PictureFiles.h"

#include "platform/pictures/PictureReader.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

// The result depends on the arguments alone, so a test can make the same picture again to compare
// with. The seed shifts the waves and changes the grain. With seed 0 the pixel at 0,0 is (120,
// 140, 210).
QImage photoLike(int width, int height, int seed)
{
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Broad colour fields, a fine texture and a little grain.
            const double u = x / 97.0 + seed, v = y / 71.0 - seed;
            // Unsigned arithmetic wraps by definition, which keeps this hash the same everywhere.
            // It gives 0..16, and the 8 taken off below centres it on zero.
            const unsigned grain = (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u
                                    ^ static_cast<unsigned>(seed) * 83492791u) % 17u;
            const int r = int(128 + 90 * std::sin(u) * std::cos(v * 0.7) + 20 * std::sin(x * 0.31 + y * 0.17)) + int(grain) - 8;
            const int g = int(128 + 90 * std::sin(v + 1.3 * seed) + 20 * std::cos(x * 0.23 - y * 0.29)) + int(grain) - 8;
            const int b = int(128 + 90 * std::cos(u * 0.6 + v) + 20 * std::sin((x + y) * 0.19)) + int(grain) - 8;
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return img;
}

QByteArray jpegBytes(const QImage& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(quality);
    writer.write(picture);
    return bytes;
}

namespace {

// The inks of an RGB colour: cyan, magenta, yellow and black, 0 for none.
void inks(QRgb rgb, JSAMPLE* out)
{
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    // Black takes what the brightest channel lacks, and the other inks are scaled to what remains.
    // (200, 100, 50) gives k = 55 and rest = 200, so cyan 0, magenta 127 and yellow 191. Pure
    // black leaves rest at 0, which the test below keeps out of the division.
    const int k = 255 - std::max({r, g, b});
    const int rest = 255 - k;
    out[3] = static_cast<JSAMPLE>(k);
    const int channels[] = {r, g, b};
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<JSAMPLE>(rest == 0 ? 0 : (rest - channels[c]) * 255 / rest);
}

// libjpeg's own handler ends the process, and a replacement must not return to the library, hence
// the exception.
[[noreturn]] void jpegWriteFailed(j_common_ptr) { throw std::runtime_error("libjpeg could not write the test picture"); }

// A progression of exactly `scans` scans: the DC of every channel at once,
// then each AC coefficient of each channel in its own scans, the first at a
// coarse precision and each further one a bit finer.
std::vector<jpeg_scan_info> scanScript(int scans, int components)
{
    // One unit is one AC coefficient of one channel. The scans left after the DC scan are shared
    // out evenly, and the first `extra` units take one more. For 500 scans of 3 channels, 189
    // units get 2 each and the first 121 get a third: 378 + 121 + 1 = 500.
    const int units = 63 * components;
    const int base = (scans - 1) / units, extra = (scans - 1) % units;
    // Each unit needs at least one scan, so three channels take no fewer than 190 and four no
    // fewer than 253.
    if (scans < 1 + units || base + (extra ? 1 : 0) > 14)
        throw std::invalid_argument("no progression of that many scans");
    std::vector<jpeg_scan_info> script(1);
    script[0].comps_in_scan = components;
    for (int c = 0; c < components; ++c)
        script[0].component_index[c] = c;
    int unit = 0;
    for (int c = 0; c < components; ++c)
        for (int k = 1; k <= 63; ++k, ++unit) {
            const int passes = base + (unit < extra ? 1 : 0);
            for (int p = 0; p < passes; ++p) {
                jpeg_scan_info scan{};
                scan.comps_in_scan = 1;
                scan.component_index[0] = c;
                scan.Ss = scan.Se = k;
                // Ah is the bit position the previous pass reached, 0 for a first pass, and Al the
                // one this pass reaches. Three passes give (0, 2), (2, 1), (1, 0), ending at full
                // precision.
                scan.Ah = p == 0 ? 0 : passes - p;
                scan.Al = passes - 1 - p;
                script.push_back(scan);
            }
        }
    return script;
}

} // namespace

// The settings build on each other: jpeg_set_defaults reads in_color_space and resets the rest, so
// every special choice comes after it and before jpeg_start_compress.
QByteArray jpegBytes(const QImage& picture, const JpegForm& form)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jerr.error_exit = jpegWriteFailed;
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.height());
    const bool cmyk = form.colours != JpegForm::Ycc;
    cinfo.input_components = cmyk ? 4 : 3;
    cinfo.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (form.colours == JpegForm::Ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    // The defaults turn the Adobe marker on for CMYK, so the form's choice has to be set
    // afterwards.
    if (form.colours == JpegForm::Cmyk)
        cinfo.write_Adobe_marker = form.adobe;
    // Sampling factors of 1 throughout store every channel at full resolution. Choosing a colour
    // space sets these factors too, so this must follow it.
    if (form.fullColour)
        for (int c = 0; c < cinfo.num_components; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    // Declared out here because cinfo keeps a pointer into it until compression ends. An explicit
    // scan count wins over `progressive`.
    std::vector<jpeg_scan_info> script;
    if (form.scans > 0) {
        script = scanScript(form.scans, cinfo.num_components);
        cinfo.scan_info = script.data();
        cinfo.num_scans = static_cast<int>(script.size());
    } else if (form.progressive) {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    // Files with an Adobe marker hold inks inverted by convention, 255 meaning no ink. For
    // three-channel pictures the flag has no effect.
    const bool inverted = form.colours == JpegForm::Ycck || form.adobe;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // Four samples a pixel are enough for either layout.
    std::vector<JSAMPLE> row(static_cast<size_t>(picture.width()) * 4);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            JSAMPLE* at = row.data() + x * cinfo.input_components;
            if (!cmyk) {
                at[0] = static_cast<JSAMPLE>(qRed(line[x]));
                at[1] = static_cast<JSAMPLE>(qGreen(line[x]));
                at[2] = static_cast<JSAMPLE>(qBlue(line[x]));
                continue;
            }
            inks(line[x], at);
            if (inverted)
                for (int c = 0; c < 4; ++c)
                    at[c] = static_cast<JSAMPLE>(255 - at[c]);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The bytes are copied before the buffer goes: jpeg_mem_dest allocates it, and freeing it is
    // left to the caller, since jpeg_destroy_compress does not.
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

void writeJpegRows(const QString& path, QSize size, const std::function<void(int y, QRgb* line)>& row, int quality,
                   bool progressive)
{
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file)
        throw std::runtime_error("cannot write the test picture");
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jerr.error_exit = jpegWriteFailed;
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(size.width());
    cinfo.image_height = static_cast<JDIMENSION>(size.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<QRgb> line(static_cast<size_t>(size.width()));
    std::vector<JSAMPLE> samples(static_cast<size_t>(size.width()) * 3);
    // Rows are asked for from the top down. The same line buffer serves each call, so the callback
    // must set every pixel or the previous row shows through.
    for (int y = 0; y < size.height(); ++y) {
        row(y, line.data());
        for (size_t x = 0; x < line.size(); ++x) {
            samples[3 * x] = static_cast<JSAMPLE>(qRed(line[x]));
            samples[3 * x + 1] = static_cast<JSAMPLE>(qGreen(line[x]));
            samples[3 * x + 2] = static_cast<JSAMPLE>(qBlue(line[x]));
        }
        JSAMPROW rows[] = {samples.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

// The waves are worked out once per column and once per row, so a pixel later costs only additions
// and clamping, which matters for very large pictures.
PhotoRows::PhotoRows(QSize size) : across_(size_t(size.width())), down_(size_t(size.height()))
{
    for (size_t x = 0; x < across_.size(); ++x)
        across_[x] = int(70 * std::sin(double(x) / 150.0) + 25 * std::sin(double(x) * 0.37));
    for (size_t y = 0; y < down_.size(); ++y)
        down_[y] = int(70 * std::cos(double(y) / 110.0) + 25 * std::cos(double(y) * 0.29));
}

void PhotoRows::operator()(int y, QRgb* line) const
{
    const int dy = down_[size_t(y)];
    for (size_t x = 0; x < across_.size(); ++x) {
        // Either term can reach about 95 in size, so sums may leave 0..255 and are clamped. At 0,0
        // dx is 0 and dy is 95, giving (223, 33, 223).
        const int dx = across_[x];
        line[x] = qRgb(qBound(0, 128 + dx + dy, 255), qBound(0, 128 + dx - dy, 255), qBound(0, 128 - dx / 2 + dy, 255));
    }
}

void writeBmpRows(const QString& path, QSize size, int bits, const std::function<void(int y, QRgb* line)>& row)
{
    // BMP rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes and are
    // stored in 16.
    const qint64 stride = (qint64(size.width()) * bits + 31) / 32 * 4;
    QByteArray head(54, '\0');
    head[0] = 'B';
    head[1] = 'M';
    qToLittleEndian<quint32>(quint32(54 + stride * size.height()), head.data() + 2);
    qToLittleEndian<quint32>(54, head.data() + 10);
    qToLittleEndian<quint32>(40, head.data() + 14);
    qToLittleEndian<qint32>(size.width(), head.data() + 18);
    qToLittleEndian<qint32>(size.height(), head.data() + 22);
    qToLittleEndian<quint16>(1, head.data() + 26);
    qToLittleEndian<quint16>(quint16(bits), head.data() + 28);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the test bitmap");
    file.write(head);
    std::vector<QRgb> line(size_t(size.width()));
    QByteArray stored(stride, '\0');
    // A positive height in the header means bottom-up rows, so the callback gets the highest y
    // first. Three bytes are set per pixel, which suits 24 and 32 bits; the fourth byte or the
    // padding stays 0.
    for (int y = size.height() - 1; y >= 0; --y) {
        row(y, line.data());
        for (size_t x = 0; x < line.size(); ++x) {
            char* at = stored.data() + x * size_t(bits / 8);
            at[0] = char(qBlue(line[x]));
            at[1] = char(qGreen(line[x]));
            at[2] = char(qRed(line[x]));
        }
        file.write(stored);
    }
}

// Only the size in the frame header changes, so the coded data no longer matches it. The header
// may be baseline, extended or progressive, hence three markers; the first kind found is patched.
QByteArray withDeclaredSize(const QByteArray& jpeg, QSize size)
{
    QByteArray bytes = jpeg;
    for (const char* marker : {"\xFF\xC0", "\xFF\xC1", "\xFF\xC2"}) {
        const qsizetype frame = bytes.indexOf(QByteArray(marker, 2));
        if (frame < 0)
            continue;
        const auto put16 = [&](qsizetype at, int value) {
            bytes[at] = static_cast<char>(value >> 8);
            bytes[at + 1] = static_cast<char>(value & 0xFF);
        };
        // Marker, length and precision fill the first five bytes; height then comes before width,
        // each with its high byte first. A height of 40000 is stored as 9C 40.
        put16(frame + 5, size.height());
        put16(frame + 7, size.width());
        return bytes;
    }
    throw std::runtime_error("no frame header in the test picture");
}

QByteArray withExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian)
{
    auto u16 = [&](int v) {
        const char hi = char(v >> 8), lo = char(v & 0xFF);
        return bigEndian ? QByteArray{} + hi + lo : QByteArray{} + lo + hi;
    };
    // The value 8 becomes 00 00 00 08 in big-endian order and 08 00 00 00 in little-endian.
    auto u32 = [&](int v) { return bigEndian ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16); };
    QByteArray tiff = bigEndian ? QByteArray("MM") : QByteArray("II");
    tiff += u16(42) + u32(8);                             // header, first directory at 8
    tiff += u16(2);                                       // two entries
    tiff += u16(0x010F) + u16(2) + u32(4) + QByteArray("Cam", 4); // the maker, a text that fits
    // A 16-bit value sits at the start of its four-byte field in both byte orders, so the filler
    // comes after it.
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0);
    tiff += u32(0);                                       // no further directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes but not the marker: 44 bytes of payload give 46. The
    // segment goes in right after the two-byte start marker.
    const int length = int(payload.size()) + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray bmpBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "BMP").write(picture.convertToFormat(QImage::Format_RGB888));
    return bytes;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage sky(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const double t = double(y) / height;
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Grain runs from -2 to 2. With t below 1 the channels stay within 58..251, so no
            // clamping is needed.
            const int grain = int((unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) % 5u) - 2;
            line[x] = qRgb(60 + int(130 * t) + grain, 120 + int(95 * t) + grain, 215 + int(35 * t) + grain);
        }
    }
    return img;
}

QImage readCorner(const QString& path, QSize corner) { return platform::PictureReader(path).read(QRect(QPoint(0, 0), corner)); }

void writeRle8Rows(const QString& path, QSize size, const std::vector<QRgb>& colours,
                   const std::function<void(int y, uchar* indices)>& row)
{
    // Rows are stored from the bottom up: made top to bottom, then laid out.
    std::vector<QByteArray> coded(static_cast<size_t>(size.height()));
    // Reused for each row, so the callback must fill in the whole width.
    std::vector<uchar> indices(static_cast<size_t>(size.width()));
    for (int y = 0; y < size.height(); ++y) {
        row(y, indices.data());
        QByteArray& out = coded[static_cast<size_t>(size.height() - 1 - y)];
        for (int x = 0; x < size.width();) {
            // Each run is a count and a palette index. The count's single byte caps it at 255: 300
            // equal pixels become 255 and 45. Indices 7 7 7 2 are stored as 3 7 1 2, then the 0 0
            // that ends a row.
            int run = 1;
            while (x + run < size.width() && run < 255 && indices[size_t(x + run)] == indices[size_t(x)])
                ++run;
            out.append(char(run)).append(char(indices[size_t(x)]));
            x += run;
        }
        out.append('\0').append('\0');
    }
    // The last stored row, the picture's top one, ends with 0 1 for end of bitmap in place of 0 0.
    // This needs a height of at least 1.
    coded.back().chop(2);
    coded.back().append('\0').append('\1');
    qsizetype pixelBytes = 0;
    for (const QByteArray& r : coded)
        pixelBytes += r.size();
    // 1078 bytes: file header, information header and a full palette of 256 four-byte entries.
    // Entries beyond `colours` stay black.
    const quint32 headers = 14 + 40 + 256 * 4;
    QByteArray head(qsizetype(headers), '\0');
    head[0] = 'B';
    head[1] = 'M';
    qToLittleEndian<quint32>(quint32(headers + pixelBytes), head.data() + 2);
    qToLittleEndian<quint32>(headers, head.data() + 10);
    qToLittleEndian<quint32>(40, head.data() + 14);
    qToLittleEndian<qint32>(size.width(), head.data() + 18);
    qToLittleEndian<qint32>(size.height(), head.data() + 22);
    qToLittleEndian<quint16>(1, head.data() + 26);
    qToLittleEndian<quint16>(8, head.data() + 28);
    qToLittleEndian<quint32>(1, head.data() + 30); // run-length, 8 bits
    qToLittleEndian<quint32>(quint32(pixelBytes), head.data() + 34);
    qToLittleEndian<quint32>(256, head.data() + 46);
    for (size_t i = 0; i < colours.size() && i < 256; ++i) {
        char* entry = head.data() + 54 + 4 * i;
        entry[0] = char(qBlue(colours[i]));
        entry[1] = char(qGreen(colours[i]));
        entry[2] = char(qRed(colours[i]));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the test picture");
    file.write(head);
    for (const QByteArray& r : coded)
        file.write(r);
}
