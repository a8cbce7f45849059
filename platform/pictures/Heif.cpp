/*
 * Decodes the primary picture of a HEIF or AVIF file with libheif and shrinks it to 8-bit RGB. The
 * constructor reads the file into data_, opens it, and collects what the later calls rely on: the
 * size, the orientation, and the sample figures from which wholeBytes estimates the memory of a
 * decode. Those figures and the presence of a turn come from walking the file's boxes directly
 * with forEachBox. readWhole decodes to planes, converts each row by the file's colour matrix,
 * feeds it to a BlockAverager and turns the small result last. Failures leave through refuse, a
 * requested stop through DecodeCancelled.
 */
#include "platform/pictures/Heif.h"

#include "platform/core/DecodeCancelled.h"
#include "platform/pictures/Exif.h"
#include "platform/pictures/PictureLimits.h"

#include <QCoreApplication>
#include <QtEndian>
#include <libheif/heif.h>

#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <vector>

namespace platform {
namespace {

// The child boxes of an ISO media box's payload, calling `box(type, payload)`
// until it returns true; whether one did.
template <typename Box>
bool forEachBox(const QByteArray& data, Box box)
{
    // Each turn of the loop stands at a box header: a four-byte big-endian size that counts the
    // header itself, then a four-byte type.
    qsizetype at = 0;
    while (data.size() - at >= 8) {
        std::uint64_t size = qFromBigEndian<quint32>(data.constData() + at);
        const QByteArray type = data.mid(at + 4, 4);
        qsizetype head = 8;
        // Size 1 means that the real size follows the type in eight bytes, which makes the header
        // 16 long; size 0 means that the box runs to the end of the data.
        if (size == 1) {
            if (data.size() - at < 16)
                return false;
            size = qFromBigEndian<quint64>(data.constData() + at + 8);
            head = 16;
        } else if (size == 0) {
            size = std::uint64_t(data.size() - at);
        }
        // A size below its own header would keep the walk from moving on properly, and one beyond
        // the remaining data would cut a payload short. Either ends the walk as not found. Past
        // this check the size also fits qsizetype.
        if (size < std::uint64_t(head) || size > std::uint64_t(data.size() - at))
            return false;
        if (box(type, data.mid(at + head, qsizetype(size) - head)))
            return true;
        at += qsizetype(size);
    }
    return false;
}

QString heifMessage(const heif_error& error) { return QString::fromUtf8(error.message); }

// Y'CbCr to RGB by a matrix's two luma weights.
struct Matrix {
    // The weights of red and blue in luma; green's is what they leave of 1. With identity set the
    // planes hold the colours themselves and the weights are not used.
    double kr, kb;
    bool identity;
    bool fullRange;
};

Matrix matrixOf(const heif_color_profile_nclx* nclx)
{
    // Without a profile the samples are taken as full range with the BT.601 weights, which also
    // serve for matrices not listed below.
    if (!nclx)
        return {0.299, 0.114, false, true};
    const bool full = nclx->full_range_flag != 0;
    switch (nclx->matrix_coefficients) {
    case heif_matrix_coefficients_RGB_GBR: return {0, 0, true, full};
    case heif_matrix_coefficients_ITU_R_BT_709_5: return {0.2126, 0.0722, false, full};
    case heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance:
    case heif_matrix_coefficients_ITU_R_BT_2020_2_constant_luminance: return {0.2627, 0.0593, false, full};
    default: return {0.299, 0.114, false, full};
    }
}

uchar clampByte(double v) { return uchar(std::clamp(int(std::lround(v)), 0, 255)); }

// One plane of a decoded picture, its samples read as 8 bits.
struct Plane {
    // Points into the heif_image, which has to outlive the Plane's use.
    const uint8_t* data = nullptr;
    int stride = 0;
    int bits = 8;
    int width = 0, height = 0;
    int across = 1, down = 1; // subsampling

    Plane(const heif_image* image, heif_channel channel, QSize full)
    {
        data = heif_image_get_plane_readonly(image, channel, &stride);
        bits = heif_image_get_bits_per_pixel_range(image, channel);
        width = heif_image_get_width(image, channel);
        height = heif_image_get_height(image, channel);
        // Derived from the sizes, rounding up so that an odd width still gives 2: a full width of
        // 101 over a chroma width of 51 is (101 + 50) / 51 = 2. A channel without a size keeps 1
        // and is turned down by valid().
        if (width > 0 && height > 0) {
            across = (full.width() + width - 1) / width;
            down = (full.height() + height - 1) / height;
        }
    }
    // at() relies on these limits: samples are at most two bytes wide, and width - 1 and height -
    // 1 are real positions.
    bool valid() const { return data && width > 0 && height > 0 && bits >= 1 && bits <= 16 && across <= 2 && down <= 2; }
    double at(int x, int y) const
    {
        // x and y are positions in the full picture. A subsampled plane gives its nearest sample
        // without smoothing, and the last one is repeated where the division would run past the
        // edge.
        x = std::min(x / across, width - 1);
        y = std::min(y / down, height - 1);
        const uint8_t* row = data + std::int64_t(y) * stride;
        // stride counts bytes, so the row is found before the pointer is read as 16-bit samples.
        const int v = bits <= 8 ? row[x] : reinterpret_cast<const std::uint16_t*>(row)[x];
        // Scales by the largest value the depth can hold: at 10 bits, 1023 becomes 255.
        return bits == 8 ? v : v * 255.0 / ((1 << bits) - 1);
    }
};

} // namespace

bool heifHasTransforms(const QByteArray& data)
{
    // Walks down meta, iprp and ipco. The first match returns true through all the nested walks
    // and ends them, whichever item the property belongs to.
    return forEachBox(data, [](const QByteArray& type, const QByteArray& meta) {
        // 'meta' is a full box: four bytes of version and flags first.
        return type == "meta" && forEachBox(meta.mid(4), [](const QByteArray& type, const QByteArray& iprp) {
                   return type == "iprp" && forEachBox(iprp, [](const QByteArray& type, const QByteArray& ipco) {
                              return type == "ipco" && forEachBox(ipco, [](const QByteArray& type, const QByteArray&) {
                                         return type == "irot" || type == "imir";
                                     });
                          });
               });
    });
}

bool heifHasGrid(const QByteArray& data)
{
    return forEachBox(data, [](const QByteArray& type, const QByteArray& meta) {
        return type == "meta" && forEachBox(meta.mid(4), [](const QByteArray& type, const QByteArray& iinf) {
                   // The item entries follow the count: two bytes, four after version 0.
                   return type == "iinf" && iinf.size() > 4
                       && forEachBox(iinf.mid(iinf.at(0) == 0 ? 6 : 8), [](const QByteArray& type, const QByteArray& infe) {
                              // Version 2 or 3: an item number of two or four bytes, the protection index, the type.
                              if (type != "infe" || infe.size() < 4 || infe.at(0) < 2)
                                  return false;
                              // Skips version and flags, the item number and the protection index:
                              // the type is at 8 in version 2 and at 10 in version 3. In an entry
                              // too short for that, mid gives fewer bytes and the comparison
                              // fails.
                              const qsizetype at = 4 + (infe.at(0) == 2 ? 2 : 4) + 2;
                              return infe.mid(at, 4) == "grid";
                          });
               });
    });
}

double heifSamplesPerPixel(const QByteArray& data)
{
    // Stays at the most when no configuration is found, so that the memory estimate errs upwards.
    double samples = 3.0;
    forEachBox(data, [&](const QByteArray& type, const QByteArray& meta) {
        return type == "meta" && forEachBox(meta.mid(4), [&](const QByteArray& type, const QByteArray& iprp) {
                   return type == "iprp" && forEachBox(iprp, [&](const QByteArray& type, const QByteArray& ipco) {
                              return type == "ipco" && forEachBox(ipco, [&](const QByteArray& type, const QByteArray& c) {
                                         // HEVC: the chroma format in the low bits of byte 16; AV1:
                                         // monochrome and the two subsampling flags in byte 2.
                                         int chroma = -1;
                                         // Both codecs are brought to one numbering: 0 grey, 1
                                         // halved both ways, 2 halved across, 3 full. In AV1, 0x0c
                                         // in byte 2 sets both subsampling flags and gives 1, so
                                         // 1.5 samples a pixel.
                                         if (type == "hvcC" && c.size() > 16)
                                             chroma = uchar(c[16]) & 3;
                                         else if (type == "av1C" && c.size() > 2)
                                             chroma = (uchar(c[2]) & 0x10) ? 0 : (uchar(c[2]) & 0x0c) == 0x0c ? 1 : (uchar(c[2]) & 0x0c) ? 2 : 3;
                                         // Another kind of property: the walk goes on to the next
                                         // one.
                                         if (chroma < 0)
                                             return false;
                                         samples = chroma == 0 ? 1.0 : chroma == 1 ? 1.5 : chroma == 2 ? 2.0 : 3.0;
                                         return true;
                                     });
                          });
               });
    });
    return samples;
}

// Owns the libheif objects, so that a constructor ending in refuse still frees them. The picture
// handle is released before the context it came from.
struct HeifPicture::Handles {
    heif_context* context = heif_context_alloc();
    heif_image_handle* primary = nullptr;
    ~Handles()
    {
        if (primary)
            heif_image_handle_release(primary);
        heif_context_free(context);
    }
};

HeifPicture::HeifPicture(std::FILE* stream, std::int64_t fileSize, PictureFormat format, const QString& name)
    : handles_(std::make_unique<Handles>()), format_(format), name_(name)
{
    data_.resize(qsizetype(fileSize));
    if (std::fread(data_.data(), 1, size_t(fileSize), stream) != size_t(fileSize))
        refuse(QCoreApplication::translate("Heif", "ファイルが途中で切れています"));
    if (!handles_->context)
        refuse(QCoreApplication::translate("Heif", "メモリが足りません"));
    // libheif goes on reading from data_, so the array must not change while the context lives.
    // data_ is declared before handles_ and is therefore destroyed after it.
    heif_error error =
        heif_context_read_from_memory_without_copy(handles_->context, data_.constData(), size_t(data_.size()), nullptr);
    if (error.code == heif_error_Ok)
        error = heif_context_get_primary_image_handle(handles_->context, &handles_->primary);
    if (error.code != heif_error_Ok)
        refuse(heifMessage(error));
    // The size with the file's own rotation applied, as libheif decodes it.
    stored_ = QSize(heif_image_handle_get_width(handles_->primary), heif_image_handle_get_height(handles_->primary));
    // Bounds both sides before wholeBytes multiplies them or anything is decoded.
    if (stored_.width() <= 0 || stored_.height() <= 0 || stored_.width() > MaxBitmapSide
        || stored_.height() > MaxBitmapSide)
        refuse(QCoreApplication::translate("Heif", "大きさ %1×%2 は扱えません").arg(stored_.width()).arg(stored_.height()));
    sampleBytes_ = heif_image_handle_get_luma_bits_per_pixel(handles_->primary) > 8 ? 2 : 1;
    turned_ = heifHasTransforms(data_);
    grid_ = heifHasGrid(data_);
    samplesPerPixel_ = heifSamplesPerPixel(data_);
    heif_item_id exif = 0;
    // Asks for one EXIF block at most. A missing or unreadable one is no error: the orientation is
    // then left as it was.
    if (!turned_ && heif_image_handle_get_list_of_metadata_block_IDs(handles_->primary, "Exif", &exif, 1) == 1) {
        QByteArray block(qsizetype(heif_image_handle_get_metadata_size(handles_->primary, exif)), Qt::Uninitialized);
        // The block starts with where the TIFF header lies after its first four bytes.
        if (block.size() > 4
            && heif_image_handle_get_metadata(handles_->primary, exif, block.data()).code == heif_error_Ok) {
            // With a skip of 6 the TIFF header is at byte 10 of the block. The "Exif" prefix is
            // put back in front of it because exifOrientation expects a JPEG payload, and a skip
            // beyond the block is ignored.
            const quint32 skip = qFromBigEndian<quint32>(block.constData());
            if (skip < quint32(block.size() - 4))
                orientation_.orientation = exifOrientation(QByteArray("Exif\0\0", 6) + block.mid(4 + qsizetype(skip)));
        }
    }
}

HeifPicture::~HeifPicture() = default;

std::int64_t HeifPicture::wholeBytes(int denominator) const
{
    // The bytes of all decoded samples: 4000×3000 at 1.5 samples of one byte is 18,000,000, which
    // makes decoding 63,000,000 for a picture coded whole and 67,500,000 for a grid.
    const std::int64_t planes = std::int64_t(samplesPerPixel_ * sampleBytes_ * stored_.width() * stored_.height());
    // The decoder holds the picture with its working data beside libheif's
    // copy: measured 3.5 times the planes for a picture coded whole (HEVC),
    // 3.75 for a grid of tiles (AV1, decoded side by side).
    const std::int64_t decoding = grid_ ? planes * 15 / 4 : planes * 7 / 2;
    const std::int64_t result = BlockAverager::bytes(stored_, denominator);
    // Adds the file itself, a second set of planes when libheif turns the picture, the result
    // (twice when orient has to build another), one RGB row and a fixed 4 MiB.
    return data_.size() + decoding + (turned_ ? planes : 0) + result * (orientation_.orientation == 1 ? 1 : 2)
        + std::int64_t(stored_.width()) * 3 + 4 * 1024 * 1024;
}

QImage HeifPicture::readWhole(int denominator, std::stop_token stop)
{
    if (stop.stop_requested())
        throw DecodeCancelled();
    heif_decoding_options* options = heif_decoding_options_alloc();
    // The file's own turns are applied while decoding, which is what makes the size comparable
    // with stored_ below.
    options->ignore_transformations = 0;
    heif_image* decoded = nullptr;
    // Undefined colour space and chroma leave the picture as it was coded, so no converted copy is
    // made by libheif.
    const heif_error error =
        heif_decode_image(handles_->primary, &decoded, heif_colorspace_undefined, heif_chroma_undefined, options);
    // Freed before the error is looked at, since refuse does not return.
    heif_decoding_options_free(options);
    if (error.code != heif_error_Ok)
        refuse(heifMessage(error));
    // Takes ownership at once, so that each refusal and stop below releases the decoded picture.
    std::unique_ptr<heif_image, void (*)(const heif_image*)> image(decoded, heif_image_release);
    const heif_colorspace space = heif_image_get_colorspace(decoded);
    const QSize size(heif_image_get_primary_width(decoded), heif_image_get_primary_height(decoded));
    if (size != stored_)
        refuse(QCoreApplication::translate("Heif", "画像の大きさが食い違っています"));
    heif_color_profile_nclx* nclx = nullptr;
    // The decoded picture's profile comes first, then the one of its handle; if neither has one,
    // nclx stays null and matrixOf uses its defaults.
    if (heif_image_get_nclx_color_profile(decoded, &nclx).code != heif_error_Ok)
        heif_image_handle_get_nclx_color_profile(handles_->primary, &nclx);
    const Matrix matrix = matrixOf(nclx);
    heif_nclx_color_profile_free(nclx);

    const bool grey = space == heif_colorspace_monochrome;
    // RGB is taken only as three full planes, since Plane reads each channel separately.
    const bool rgb = space == heif_colorspace_RGB && heif_image_get_chroma_format(decoded) == heif_chroma_444;
    if (space != heif_colorspace_YCbCr && !grey && !rgb)
        refuse(QCoreApplication::translate("Heif", "この色の形は扱えません"));
    const Plane first(decoded, rgb ? heif_channel_R : heif_channel_Y, size);
    const Plane second(decoded, rgb ? heif_channel_G : heif_channel_Cb, size);
    const Plane third(decoded, rgb ? heif_channel_B : heif_channel_Cr, size);
    // A grey picture has no use for the second and third planes, so they may be missing.
    if (!first.valid() || (!grey && (!second.valid() || !third.valid())))
        refuse(QCoreApplication::translate("Heif", "この色の形は扱えません"));

    // Limited range puts luma at 16 to 235 and chroma across 224 steps: luma 235 becomes (235 -
    // 16) * 255 / 219 = 255.
    const double yScale = matrix.fullRange ? 1.0 : 255.0 / 219.0, cScale = matrix.fullRange ? 1.0 : 255.0 / 224.0;
    const double yOffset = matrix.fullRange ? 0.0 : 16.0;
    const double kg = 1.0 - matrix.kr - matrix.kb;
    BlockAverager averager(size, denominator);
    std::vector<uchar> line(size_t(size.width()) * 3);
    for (int y = 0; y < size.height(); ++y) {
        if (stop.stop_requested())
            throw DecodeCancelled();
        uchar* out = line.data();
        for (int x = 0; x < size.width(); ++x, out += 3) {
            if (grey) {
                out[0] = out[1] = out[2] = clampByte((first.at(x, y) - yOffset) * yScale);
                continue;
            }
            // Such samples are already colours and skip the luma and chroma arithmetic; only their
            // order differs.
            if (rgb || matrix.identity) {
                // Identity coding stores green, blue, red in the Y, Cb, Cr planes.
                const double a = first.at(x, y), b = second.at(x, y), c = third.at(x, y);
                out[0] = clampByte(rgb ? a : c);
                out[1] = clampByte(rgb ? b : a);
                out[2] = clampByte(rgb ? c : b);
                continue;
            }
            const double luma = (first.at(x, y) - yOffset) * yScale;
            const double cb = (second.at(x, y) - 128.0) * cScale, cr = (third.at(x, y) - 128.0) * cScale;
            // With the BT.601 weights the factors are 1.402 for cr and 1.772 for cb.
            const double r = luma + 2.0 * (1.0 - matrix.kr) * cr;
            const double b = luma + 2.0 * (1.0 - matrix.kb) * cb;
            out[0] = clampByte(r);
            // Solves luma = kr * r + kg * g + kb * b for green. It uses r and b before they are
            // clamped, as clamped values would shift green in strong colours.
            out[1] = clampByte((luma - matrix.kr * r - matrix.kb * b) / kg);
            out[2] = clampByte(b);
        }
        averager.add(y, line.data());
    }
    // The decoder's blocks, freed on a decode thread, would stay with that
    // thread's heap for its next use: give them back, so what a decode held
    // is gone when its share of the budget is.
    image.reset();
    malloc_trim(0);
    // Turned after shrinking, so the second image orient may need is only as large as the result.
    // When libheif has already applied a turn, the EXIF orientation was not read and no second
    // turn follows.
    return orient(averager.take(), orientation_.orientation);
}

void HeifPicture::refuse(const QString& reason) const { refusePicture(name_, format_, reason); }

} // namespace platform
