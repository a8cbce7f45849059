/*
 * Tells picture formats apart by their leading signatures and words the errors for those that
 * cannot be read. Fixed signatures are tried first and the ISO media brands last; what matches
 * nothing is Unknown, which has no name, and refuseFormat then describes the first bytes instead.
 */
#include "platform/pictures/PictureFormat.h"

#include "platform/core/AppError.h"

#include <QCoreApplication>
#include <QStringList>

namespace platform {
namespace {

// The length is passed because a signature may hold a zero byte, as TIFF's "II*\0" does. A head
// too short for the signature simply does not match.
bool startsWith(const QByteArray& head, int at, const char* bytes, int length)
{
    return head.size() >= at + length && head.mid(at, length) == QByteArray(bytes, length);
}

// The brands of an ISO media file's leading 'ftyp' box that say it holds a
// still picture (or a sequence whose first picture is one).
PictureFormat isoBrand(const QByteArray& head)
{
    // Bytes 0 to 3 are the box's size and are not checked; 4 to 7 must be "ftyp" and 8 to 11 are
    // the major brand. The compatible brands after it are not looked at.
    if (!startsWith(head, 4, "ftyp", 4) || head.size() < 12)
        return PictureFormat::Unknown;
    const QByteArray brand = head.mid(8, 4);
    if (brand == "avif" || brand == "avis")
        return PictureFormat::Avif;
    for (const char* heif : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"})
        if (brand == heif)
            return PictureFormat::Heif;
    return PictureFormat::Unknown;
}

} // namespace

PictureFormat pictureFormatOf(const QByteArray& head)
{
    if (startsWith(head, 0, "\xff\xd8\xff", 3))
        return PictureFormat::Jpeg;
    if (startsWith(head, 0, "BM", 2))
        return PictureFormat::Bmp;
    if (startsWith(head, 0, "\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    // RIFF also wraps other media such as WAV sound, so the type at byte 8 decides.
    if (startsWith(head, 0, "RIFF", 4) && startsWith(head, 8, "WEBP", 4))
        return PictureFormat::Webp;
    if (startsWith(head, 0, "GIF87a", 6) || startsWith(head, 0, "GIF89a", 6))
        return PictureFormat::Gif;
    if (startsWith(head, 0, "II*\0", 4) || startsWith(head, 0, "MM\0*", 4))
        return PictureFormat::Tiff;
    return isoBrand(head);
}

QString formatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return QStringLiteral("BMP");
    case PictureFormat::Jpeg: return QStringLiteral("JPEG");
    case PictureFormat::Png: return QStringLiteral("PNG");
    case PictureFormat::Webp: return QStringLiteral("WebP");
    case PictureFormat::Heif: return QStringLiteral("HEIC/HEIF");
    case PictureFormat::Avif: return QStringLiteral("AVIF");
    case PictureFormat::Gif: return QStringLiteral("GIF");
    case PictureFormat::Tiff: return QStringLiteral("TIFF");
    case PictureFormat::Unknown: break;
    }
    // refuseFormat relies on this being empty for Unknown.
    return {};
}

void refuseFormat(const QString& path, PictureFormat found, const QByteArray& head)
{
    QString what = formatName(found);
    if (what.isEmpty()) {
        QStringList bytes;
        // Shows at most four bytes, each as two hex digits: a line feed gives 0x0a. The uchar cast
        // keeps bytes from 0x80 up from turning negative. An empty head leaves the list empty,
        // which selects the empty-file wording.
        for (int i = 0; i < std::min<qsizetype>(head.size(), 4); ++i)
            bytes << QStringLiteral("0x%1").arg(uchar(head[i]), 2, 16, QLatin1Char('0'));
        what = bytes.isEmpty() ? QCoreApplication::translate("PictureFormat", "空のファイル")
                               : QCoreApplication::translate("PictureFormat", "不明な形式 (先頭 %1)").arg(bytes.join(' '));
    }
    // GIF and TIFF are recognised only to be named here, so the list leaves them out; it has to
    // match what PictureReader accepts.
    throw AppError(QCoreApplication::translate("PictureFormat", "%1 は読み込めない形式です: %2。読み込める形式は %3 です")
                       .arg(path, what, QStringLiteral("BMP, JPEG, PNG, WebP, HEIC/HEIF, AVIF")));
}

void refusePicture(const QString& path, PictureFormat format, const QString& reason)
{
    throw AppError(QCoreApplication::translate("PictureFormat", "%1: %2 を読み込めません (%3)")
                       .arg(path, formatName(format), reason));
}

} // namespace platform
