/*
 * Writes BMP files byte by byte to disk and checks that Surface::load accepts the whole ones and
 * refuses the rest with a useful message. Qt's own BMP writer supplies a good file, single header
 * fields or the length are then altered, and the result goes through a temporary file because load
 * takes a path. A refusal arrives as a thrown AppError, which the helper turns into text for the
 * tests to compare.
 */
#include "platform/core/AppError.h"
#include "platform/widgets/Surface.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using platform::Surface;

namespace {

// Filled as RGB32 and converted afterwards, so that the indexed and mono formats get their colour
// table from the conversion.
QByteArray bmpOf(QImage::Format format, int width = 40, int height = 30)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(30, 160, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "BMP").write(picture.convertToFormat(format));
    return bytes;
}

// Overwrites four bytes in place, little-endian as BMP stores them. The array is passed by value,
// so the caller's copy is unchanged. Nothing checks `at`: at + 4 must not exceed the size. The
// offsets used here are 2 for the file size, 18 for the width and 22 for the height.
QByteArray withLong(QByteArray bytes, int at, qint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// Loads `bytes` from a file called "stage.bmp"; the error text, or empty on success.
QString loadError(const QByteArray& bytes, QSize* size = nullptr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stage.bmp"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    // Closing flushes the buffered bytes; load opens the file by name and could otherwise find it
    // short.
    file.close();
    Surface s;
    try {
        s.load(path);
    } catch (const platform::AppError& e) {
        EXPECT_FALSE(s.hasPicture());
        return e.message();
    }
    if (size)
        *size = s.size();
    return {};
}

} // namespace

TEST(BitmapCheck, WholeBitmapsOfEveryDepthLoad)
{
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_Indexed8,
                                  QImage::Format_Mono}) {
        QSize size;
        EXPECT_EQ(loadError(bmpOf(format), &size), QString()) << format;
        EXPECT_EQ(size, QSize(40, 30));
    }
}

TEST(BitmapCheck, DamagedOrAbsurdBitmapsAreRefusedWithNameAndReason)
{
    // At 24 bits a pixel, 40 pixels fill 120 bytes with no padding, so the file is 54 + 30 * 120 =
    // 3654 bytes and cutting 120 removes exactly one row.
    const QByteArray whole = bmpOf(QImage::Format_RGB888);
    const QByteArray declaredSize = withLong(whole, 2, 0);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"cut to half", whole.left(whole.size() / 2), "途中で切れています"},
        {"last row missing, size field too", withLong(whole.left(whole.size() - 120), 2, 0), "途中で切れています"},
        {"only the headers", whole.left(54), "途中で切れています"},
        {"file header only", whole.left(14), "途中で切れています"},
        {"no BMP header", QByteArray("GIF89a") + whole.mid(6), "見出し"},
        {"empty", QByteArray(), "見出し"},
        {"a million pixels wide", withLong(declaredSize, 18, 1000000), "扱えません"},
        {"huge in both directions", withLong(withLong(declaredSize, 18, 12000), 22, 12000), "扱えません"},
        {"no width", withLong(declaredSize, 18, 0), "扱えません"},
        {"negative width", withLong(declaredSize, 18, -40), "扱えません"},
    };
    for (const Case& c : cases) {
        const QString error = loadError(c.bytes);
        EXPECT_TRUE(error.contains(QStringLiteral("stage.bmp"))) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.what << ": " << error.toStdString();
    }
}

TEST(BitmapCheck, TopDownBitmapsAndZeroSizeFieldsAreFine)
{
    // Writers may leave the file-size field at zero, and a negative height
    // means rows from the top: both are ordinary bitmaps.
    QByteArray bottomUp = withLong(bmpOf(QImage::Format_RGB888), 2, 0);
    QSize size;
    // The picture is one flat colour, so changing the sign without reversing the rows still
    // describes the same picture.
    EXPECT_EQ(loadError(withLong(bottomUp, 22, -30), &size), QString());
    EXPECT_EQ(size, QSize(40, 30));
}
