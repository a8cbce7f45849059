#include "platform/core/AppError.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureReader.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/PictureReaders.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string_view>

namespace {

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
        for (const PictureReading& r : everyPictureReader()) {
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

const char* const kBeyondBudget = "メモリが足りません: 展開に ";

// A small file whose header declares a huge picture is judged before it is
// decoded. A player's picture may be as large as JPEG allows where its decode
// at the scale read fits the picture budget; a progressive file holds all its
// coefficients whatever the scale, so one too large is refused saying how
// much it needs. The game's own data pictures keep their limits: their size,
// and libjpeg's memory. The files that pass fail only for want of data.
TEST(JpegForms, EveryReaderWeighsTheDecodeBeforeDecoding)
{
    QTemporaryDir dir;
    const QImage small = fields();
    const JpegForm progressive{JpegForm::Ycc, true, true, false};
    const JpegForm baseline{JpegForm::Ycc, true, false, false};
    const struct {
        const char* name;
        QSize declared;
        JpegForm form;
        const char* refusal;     // nullptr: no refusal before decoding
        const char* dataRefusal; // the same for the game's own data pictures
        int coefficientsMb;      // what a refused file's coefficients alone take
    } cases[] = {
        {"huge.jpg", QSize(20000, 20000), progressive, kBeyondBudget, "大きさ 20000×20000 は扱えません", 1144},
        {"200mp.jpg", QSize(16384, 12288), progressive, kBeyondBudget, "大きさ 16384×12288 は扱えません", 576},
        {"cmyk.jpg", QSize(16384, 4096), {JpegForm::Cmyk, true, true, false}, kBeyondBudget, "メモリが足りません", 512},
        {"full-colour.jpg", QSize(8000, 6000), {JpegForm::Ycc, true, true, true}, kBeyondBudget, kBeyondBudget, 275},
        {"wide.jpg", QSize(65000, 60), baseline, nullptr, "大きさ 65000×60 は扱えません", 0},
        {"108mp.jpg", QSize(12000, 9000), baseline, nullptr, "大きさ 12000×9000 は扱えません", 0},
        // A data picture is read whole, within the same budget.
        {"phone.jpg", QSize(8000, 6000), progressive, nullptr, kBeyondBudget, 137},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeBytes(path, withDeclaredSize(jpegBytes(small, c.form), c.declared));
        for (const PictureReading& r : everyPictureReader()) {
            const QString error = messageOf([&] { r.read(path); });
            const char* refusal = r.players ? c.refusal : c.dataRefusal;
            EXPECT_TRUE(error.contains(path)) << c.name << " " << r.name << ": " << error.toStdString();
            if (refusal) {
                EXPECT_TRUE(error.contains(QString::fromUtf8(refusal))) << c.name << " " << r.name << ": " << error.toStdString();
                if (refusal == kBeyondBudget) {
                    // What it needs: its coefficients, the picture it gives
                    // (a corner's is small) and a few MB of rows and tables.
                    const QRegularExpressionMatch needed = QRegularExpression(QStringLiteral("展開に (\\d+) MB")).match(error);
                    ASSERT_TRUE(needed.hasMatch()) << c.name << " " << r.name << ": " << error.toStdString();
                    EXPECT_GE(needed.captured(1).toInt(), c.coefficientsMb) << c.name << " " << r.name;
                    if (std::string_view(r.name) == "corner") {
                        EXPECT_LE(needed.captured(1).toInt(), c.coefficientsMb + 16) << c.name << " " << r.name;
                    }
                }
            } else {
                EXPECT_FALSE(error.contains(QStringLiteral("扱えません"))) << c.name << " " << r.name << ": " << error.toStdString();
                EXPECT_FALSE(error.contains(QStringLiteral("メモリ"))) << c.name << " " << r.name << ": " << error.toStdString();
            }
        }
    }
}

// A progressive JPEG of more scans than any camera or editor writes is
// refused by name in every reader, in memory as from a file, before a scan is
// decoded; one at the limit still reads.
TEST(JpegForms, AFileOfTooManyScansIsRefusedByName)
{
    QTemporaryDir dir;
    const QImage picture = photoLike(96, 64, 4);
    for (const int scans : {platform::MaxJpegScans, platform::MaxJpegScans + 1, 883}) {
        const QString path = dir.filePath(QStringLiteral("scans%1.jpg").arg(scans));
        const QByteArray bytes = jpegBytes(picture, JpegForm{.progressive = true, .scans = scans});
        ASSERT_EQ(bytes.count("\xFF\xDA"), scans);
        writeBytes(path, bytes);
        const bool refused = scans > platform::MaxJpegScans;
        for (const PictureReading& r : everyPictureReader()) {
            QImage read;
            const QString error = messageOf([&] { read = r.read(path); });
            if (!refused) {
                EXPECT_EQ(error, QString()) << r.name << ": " << error.toStdString();
                EXPECT_FALSE(read.isNull()) << r.name;
                continue;
            }
            EXPECT_TRUE(error.startsWith(path + ": ")) << r.name << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("スキャンが 300 を超えています"))) << error.toStdString();
        }
        const QString stored = messageOf([&] { platform::decodeJpeg(bytes, QStringLiteral("stored.jpg")); });
        EXPECT_EQ(stored.startsWith(QStringLiteral("stored.jpg: ")), refused) << stored.toStdString();
    }
}
