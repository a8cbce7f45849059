// Sizes and formats of the pictures, and what makes the stage pictures solvable.

#include "AssetFiles.h"
#include "tests/support/PictureDifference.h"

#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The format is the name QImageReader reports, hence jpeg for the files ending in jpg.
struct PictureFile {
    const char* name;
    const char* format;
    int width;
    int height;
};

// GameOver.bmp has no row of its own: its size is held to that of the English one by the
// comparison of the two languages, and its depth is checked with its key colour.
const PictureFile kPictures[] = {
    {"Window1.bmp", "bmp", 324, 324},  {"Window2.jpg", "jpeg", 640, 480}, {"Window3.jpg", "jpeg", 640, 480},
    {"Window4.jpg", "jpeg", 640, 480}, {"StageClear.jpg", "jpeg", 75, 249}, {"Face1.bmp", "bmp", 180, 90},
    {"Life.bmp", "bmp", 600, 12},      {"OrvanelCutterB2.bmp", "bmp", 324, 324},
    {"001.bmp", "bmp", 324, 324}, {"002.bmp", "bmp", 324, 324}, {"003.bmp", "bmp", 324, 324}, {"004.bmp", "bmp", 324, 324},
    {"005.bmp", "bmp", 324, 324}, {"006.bmp", "bmp", 324, 324}, {"007.bmp", "bmp", 324, 324}, {"008.bmp", "bmp", 324, 324},
    {"009.bmp", "bmp", 324, 324}, {"010.bmp", "bmp", 324, 324}, {"011.bmp", "bmp", 324, 324}, {"012.bmp", "bmp", 324, 324},
    {"en/Window2.jpg", "jpeg", 640, 480}, {"en/Window3.jpg", "jpeg", 640, 480}, {"en/Window4.jpg", "jpeg", 640, 480},
    {"en/GameOver.bmp", "bmp", 600, 110},
};

// Each picture with words, by its Japanese name, and a part of it that holds
// no words: the English picture is the same picture there.
struct Worded {
    const char* name;
    QRect wordless;
};

const Worded kWorded[] = {
    {"Window2.jpg", QRect(160, 96, 320, 304)},  // the board's place
    {"Window3.jpg", QRect(176, 128, 272, 224)}, // the file fields
    {"Window4.jpg", QRect(176, 128, 272, 16)},  // the first file field
    {"GameOver.bmp", QRect(0, 0, 600, 80)},     // "GAME OVER"
};

// Reads the depth from the file itself, since a decoded QImage has a depth of its own. The 16-bit
// field lies at byte 28, 14 bytes into the header that follows the 14-byte file header, so 30
// bytes are needed. Anything shorter or without the BM mark gives -1.
int bmpBitsPerPixel(const QString& name)
{
    const QByteArray bytes = readData(name);
    if (bytes.size() < 30 || !bytes.startsWith("BM"))
        return -1;
    return qFromLittleEndian<quint16>(bytes.constData() + 28);
}

// Pads to three digits: 7 gives 007.bmp and 12 gives 012.bmp.
QString stageFile(int number)
{
    return QStringLiteral("%1.bmp").arg(number, 3, 10, QLatin1Char('0'));
}

// A piece reduced to 5x5 averages of 10x10 pixels: what the eye compares.
using Sketch = std::array<double, 75>;

Sketch sketch(const QImage& img, int px, int py)
{
    // Starts from zeros because the loop adds up. Each of the 25 cells has three entries, red,
    // green and blue, and each of its 100 pixels adds a hundredth, so the sums end as means from 0
    // to 255. The pixel x = 23, y = 41 falls in cell 4 * 5 + 2 = 22, entries 66 to 68.
    Sketch s{};
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const QRgb c = img.pixel(px + x, py + y);
            const int cell = (y / 10) * 5 + x / 10;
            s[size_t(cell * 3)] += qRed(c) / 100.0;
            s[size_t(cell * 3 + 1)] += qGreen(c) / 100.0;
            s[size_t(cell * 3 + 2)] += qBlue(c) / 100.0;
        }
    return s;
}

// The mean distance per entry, from 0 for equal sketches to 255 for black against white.
double difference(const Sketch& a, const Sketch& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / double(a.size());
}

// The weights add up to 1, so the result keeps the range of a channel, 0 to 255.
double luminance(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

} // namespace

TEST(Pictures, HaveTheirFormatsAndSizes)
{
    for (const PictureFile& f : kPictures) {
        const QString name = QString::fromLatin1(f.name);
        QImageReader reader(dataPath(name));
        EXPECT_EQ(reader.format(), QByteArray(f.format)) << f.name;
        EXPECT_EQ(reader.size(), QSize(f.width, f.height)) << f.name;
        EXPECT_FALSE(loadPicture(name).isNull()) << f.name;
        if (QByteArray(f.format) == "bmp") {
            EXPECT_EQ(bmpBitsPerPixel(name), 24) << f.name;
        }
    }
}

TEST(Pictures, GameOverHasAKeyColourAndArtAndFitsTheWindow)
{
    for (const QString& name : {QStringLiteral("GameOver.bmp"), QStringLiteral("en/GameOver.bmp")}) {
        const QImage img = loadPicture(name);
        EXPECT_EQ(bmpBitsPerPixel(name), 24);
        // With its top left corner at 20, 200 the picture has to end inside 640x480; at 600x110 it
        // reaches 620 and 310.
        EXPECT_LE(20 + img.width(), 640);
        EXPECT_LE(200 + img.height(), 480);
        // The bottom left pixel gives the key colour, and only pixels exactly equal to it count.
        // Of 66000 pixels, more than 16500 and fewer than 59400 must have it: enough ground to see
        // through, enough art left to show.
        const QRgb key = img.pixel(0, img.height() - 1);
        int keyed = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                keyed += img.pixel(x, y) == key;
        const int total = img.width() * img.height();
        EXPECT_GT(keyed, total / 4) << name.toStdString();
        EXPECT_LT(keyed, total * 9 / 10) << name.toStdString();
    }
}

TEST(Pictures, TheEnglishPicturesAreTheJapaneseOnesWithOtherWords)
{
    for (const Worded& w : kWorded) {
        const QString name = QString::fromLatin1(w.name);
        const QImage japanese = loadPicture(name);
        const QImage english = loadPicture(QStringLiteral("en/") + name);
        ASSERT_EQ(english.size(), japanese.size()) << w.name;
        // The two limits work together: the whole pictures must differ, or the words were not
        // translated, while the wordless part must stay nearly equal, or the artwork itself has
        // changed.
        EXPECT_GT(meanDifference(english, japanese), 0.5) << w.name << ": the same words in both";
        EXPECT_LT(meanDifference(english.copy(w.wordless), japanese.copy(w.wordless)), 0.5) << w.name;
    }
}

TEST(Pictures, EveryPieceOfEveryStagePictureIsDistinct)
{
    // Pieces that differ by less than this in their 10x10 averages would
    // look alike to a player.
    constexpr double kMinimum = 6.0;
    for (int number = 1; number <= 12; ++number) {
        const QImage img = loadPicture(stageFile(number));
        std::vector<Sketch> pieces;
        // The 36 pieces are counted down the columns: 50x50 pixels each, 54 apart, from an edge of
        // 2. Piece 8 is column 1, row 2, at 56, 110; piece 35 starts at 272 and ends at 321,
        // inside the 324 pixels.
        for (int i = 0; i < 36; ++i)
            pieces.push_back(sketch(img, 2 + 54 * (i / 6), 2 + 54 * (i % 6)));
        double lowest = 1e9;
        int pair[2] = {0, 0};
        // Compares each pair once, 630 in all, and keeps the closest, so that a failure names the
        // two cells to redraw.
        for (int i = 0; i < 36; ++i)
            for (int j = i + 1; j < 36; ++j) {
                const double d = difference(pieces[size_t(i)], pieces[size_t(j)]);
                if (d < lowest) {
                    lowest = d;
                    pair[0] = i;
                    pair[1] = j;
                }
            }
        EXPECT_GE(lowest, kMinimum) << stageFile(number).toStdString() << ": cells " << pair[0] << " and " << pair[1];
    }
}

TEST(Pictures, AlternateAndRevealDifferFromTheMainPicture)
{
    for (int stage = 1; stage <= 4; ++stage) {
        const QImage main = loadPicture(stageFile(stage));
        // Stage 3, for example, sets 003.bmp against 007.bmp and 011.bmp, so the twelve pictures
        // split into three sets of four.
        EXPECT_GT(meanDifference(main, loadPicture(stageFile(stage + 4))), 15.0) << "stage " << stage;
        EXPECT_GT(meanDifference(main, loadPicture(stageFile(stage + 8))), 15.0) << "stage " << stage;
    }
}

TEST(Pictures, BoardFrameIsDarkInsideForWhiteText)
{
    const QImage img = loadPicture(QStringLiteral("Window1.bmp"));
    // Two limits: no single pixel of the whole picture may come near white, and the strip of
    // 320x50 pixels along the top must also be dark on average.
    double brightest = 0;
    for (int y = 0; y < 324; ++y)
        for (int x = 0; x < 324; ++x)
            brightest = std::max(brightest, luminance(img.pixel(x, y)));
    EXPECT_LT(brightest, 200.0);
    double sum = 0;
    for (int y = 2; y < 52; ++y)
        for (int x = 2; x < 322; ++x)
            sum += luminance(img.pixel(x, y));
    EXPECT_LT(sum / (50.0 * 320), 70.0);
}

TEST(Pictures, LifeGaugeStandsOutFromTheColourThatPaintsItAway)
{
    const QImage img = loadPicture(QStringLiteral("Life.bmp"));
    const QRgb away = qRgb(87, 87, 123);
    for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, 6);
        // The three channel differences are added, so the scale runs from 0 to 765; black, for
        // instance, is 87 + 87 + 123 = 297 away. One row in the middle stands for the gauge, but
        // each column is tested, since the gauge may be cut at any of them.
        const int distance = std::abs(qRed(c) - qRed(away)) + std::abs(qGreen(c) - qGreen(away)) + std::abs(qBlue(c) - qBlue(away));
        EXPECT_GT(distance, 120) << "column " << x;
    }
}

TEST(Pictures, GameScreenLeavesTheTopStripCalm)
{
    // The hidden full-screen menu strip: no strong detail in the top 20 rows
    // beside the clock and the score plate, which reach into it.
    for (const QString& name : {QStringLiteral("Window2.jpg"), QStringLiteral("en/Window2.jpg")}) {
        const QImage img = loadPicture(name);
        double lo = 255, hi = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 440; ++x) {
                // Columns 262 to 379 are left out and the scan ends before 440, which keeps the
                // clock and the score plate out of the range of brightness measured here.
                if (x >= 262 && x < 380)
                    continue;
                lo = std::min(lo, luminance(img.pixel(x, y)));
                hi = std::max(hi, luminance(img.pixel(x, y)));
            }
        EXPECT_LT(hi - lo, 40.0) << name.toStdString();
    }
}
