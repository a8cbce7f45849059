#include "platform/AppError.h"
#include "platform/PictureReader.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/PictureFiles.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every way the game reads a JPEG file, each giving the picture it read.
const struct Reader {
    const char* name;
    std::function<QImage(const QString&)> read;
} kReaders[] = {
    {"whole", [](const QString& path) { return platform::readDataPicture(path); }},
    {"corner", [](const QString& path) { return readCorner(path, QSize(324, 324)); }},
    {"preview", [](const QString& path) { return platform::readPicturePreview(path, QSize(16, 16)).picture; }},
};

// Four fields of known colour, 32×32 each, side by side.
const QColor kFields[] = {QColor(220, 30, 40), QColor(40, 170, 60), QColor(30, 60, 200), QColor(235, 225, 120)};

QImage fields()
{
    QImage picture(128, 32, QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                picture.setPixelColor(i * 32 + x, y, kFields[i]);
    return picture;
}

} // namespace

// CMYK pictures, with Adobe's inverted inks or plain ones, and YCCK ones show
// their colours in every reader.
TEST(JpegForms, CmykAndYcckShowTheirColours)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        JpegForm form;
    } forms[] = {
        {"adobe-cmyk.jpg", {JpegForm::Cmyk, true, false, false}},
        {"plain-cmyk.jpg", {JpegForm::Cmyk, false, false, false}},
        {"ycck.jpg", {JpegForm::Ycck, true, true, false}},
    };
    for (const auto& f : forms) {
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        writeBytes(path, jpegBytes(fields(), f.form));
        for (const Reader& r : kReaders) {
            QImage picture;
            const QString error = messageOf([&] { picture = r.read(path); });
            ASSERT_EQ(error, QString()) << f.name << " " << r.name << ": " << error.toStdString();
            ASSERT_EQ(picture.width(), picture.height() * 4) << f.name << " " << r.name;
            const int side = picture.height();
            for (int i = 0; i < 4; ++i) {
                const QColor shown = picture.pixelColor(i * side + side / 2, side / 2);
                EXPECT_NEAR(shown.red(), kFields[i].red(), 10) << f.name << " " << r.name << " field " << i;
                EXPECT_NEAR(shown.green(), kFields[i].green(), 10) << f.name << " " << r.name << " field " << i;
                EXPECT_NEAR(shown.blue(), kFields[i].blue(), 10) << f.name << " " << r.name << " field " << i;
            }
        }
    }
}

// A small file whose header declares a huge picture is refused by every
// reader before the picture is decoded: by its size where the limits refuse
// it, by libjpeg's memory limit where the size would pass but a progressive
// file would take too much. A large phone photo passes both (these files then
// fail only for want of data).
TEST(JpegForms, EveryReaderAppliesTheLimitsBeforeDecoding)
{
    QTemporaryDir dir;
    const QImage small = fields();
    const struct {
        const char* name;
        QSize declared;
        JpegForm form;
        const char* refusal; // nullptr: no refusal by the limits
    } cases[] = {
        {"huge.jpg", QSize(20000, 20000), {JpegForm::Ycc, true, true, false}, "大きさ 20000×20000 は扱えません"},
        {"wide.jpg", QSize(65000, 60), {JpegForm::Ycc, true, false, false}, "大きさ 65000×60 は扱えません"},
        {"cmyk.jpg", QSize(16384, 4096), {JpegForm::Cmyk, true, true, false}, "メモリが足りません"},
        {"phone.jpg", QSize(8000, 6000), {JpegForm::Ycc, true, true, true}, nullptr},
        {"phone-cmyk.jpg", QSize(8000, 6000), {JpegForm::Cmyk, true, true, false}, nullptr},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, withDeclaredSize(jpegBytes(small, c.form), c.declared));
        for (const Reader& r : kReaders) {
            const QString error = messageOf([&] { r.read(path); });
            EXPECT_TRUE(error.contains(path)) << c.name << " " << r.name << ": " << error.toStdString();
            if (c.refusal) {
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << c.name << " " << r.name << ": " << error.toStdString();
            } else {
                EXPECT_FALSE(error.contains(QStringLiteral("扱えません"))) << c.name << " " << r.name << ": " << error.toStdString();
                EXPECT_FALSE(error.contains(QStringLiteral("メモリ"))) << c.name << " " << r.name << ": " << error.toStdString();
            }
        }
    }
}
