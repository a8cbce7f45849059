#include "app/Leftovers.h"
#include "edit/PictureSetWriter.h"
#include "platform/core/AppError.h"
#include "rules/EditRows.h"
#include "tests/support/Bitmap32.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QRect kStage(0, 0, 324, 324);

QImage solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QImage readBmp(const QString& path) { return QImage(path, "BMP").convertToFormat(QImage::Format_RGB32); }

// A data directory with a 324×324 template and twelve stage pictures, each
// of its own colour, and the rows of a write in which every source is its
// own target, as the edit screen starts.
class Writer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        templatePicture = photoLike(324, 324, 9);
        writeBytes(path(files::kTemplate), bmpBytes(templatePicture));
        for (const auto& row : edit::kEditRows) {
            writeBytes(path(row.target), bmpBytes(solid(324, 324, QColor::fromHsv(row.box * 25, 200, 200))));
            rows.push_back({path(row.target), path(row.target)});
            before[row.target] = readBytes(path(row.target));
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Runs the write; returns the error's message, empty when it succeeded.
    QString write()
    {
        platform::Surface working(324, 324);
        try {
            edit::writePictureSet(path(files::kTemplate), rows, working);
        } catch (const platform::AppError& e) {
            return e.message();
        }
        return {};
    }

    // Names of the targets whose bytes changed.
    QStringList changed() const
    {
        QStringList names;
        for (const auto& row : edit::kEditRows)
            if (readBytes(path(row.target)) != before.at(row.target))
                names << row.target;
        return names;
    }

    QStringList leftovers() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& n) { return n.endsWith(".bmp") || n.endsWith(".jpg") || n.endsWith(".dat"); });
        return names;
    }

    QTemporaryDir dir;
    QImage templatePicture;
    std::vector<edit::PictureRow> rows;
    std::map<QString, QByteArray> before;
};

} // namespace

// Unchanged boxes re-save every picture from itself; a box naming another
// row's target gets that target's old picture, even when that row comes first.
TEST_F(Writer, SourcesAreReadBeforeAnythingIsWritten)
{
    std::map<QString, QImage> old;
    for (const auto& row : edit::kEditRows)
        old[row.target] = readBmp(path(row.target));
    rows[0].source = path("fresh.bmp");
    writeBytes(rows[0].source, bmpBytes(solid(324, 324, Qt::red)));
    rows[1].source = path("001.bmp");
    ASSERT_EQ(write(), QString());
    EXPECT_EQ(readBmp(path("001.bmp")), solid(324, 324, Qt::red));
    EXPECT_EQ(readBmp(path("005.bmp")), old["001.bmp"]);
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_EQ(readBmp(rows[i].target), old[QFileInfo(rows[i].target).fileName()]) << i;
    EXPECT_EQ(leftovers(), QStringList());
}

// Sources smaller than a stage picture cover only their part: the first lies
// over the template, the second over what the first left.
TEST_F(Writer, SmallSourcesLayerOverTheTemplate)
{
    const QImage small = photoLike(100, 100, 1), medium = photoLike(200, 200, 2);
    rows[0].source = path("small.bmp");
    rows[1].source = path("medium.bmp");
    writeBytes(rows[0].source, bmpBytes(small));
    writeBytes(rows[1].source, bmpBytes(medium));
    ASSERT_EQ(write(), QString());

    QImage first = templatePicture;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            first.setPixel(x, y, small.pixel(x, y));
    QImage second = first;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            second.setPixel(x, y, medium.pixel(x, y));
    EXPECT_EQ(readBmp(path("001.bmp")), first);
    EXPECT_EQ(readBmp(path("005.bmp")), second);
}

// Every name a player may give: what it is read as and what lands in the file.
TEST_F(Writer, EachSourceGivesItsTopLeftCorner)
{
    const QImage big = photoLike(640, 480, 4);
    const QImage portrait = photoLike(480, 640, 6); // as the phone's owner sees it
    const struct {
        const char* name;
        QByteArray bytes;
        QImage expected;
        double tolerance;
    } cases[] = {
        {"big.bmp", bmpBytes(big), big.copy(kStage), 0},
        {"shout.BMP", bmpBytes(big), big.copy(kStage), 0},
        {"mixed.Bmp", bmpBytes(big), big.copy(kStage), 0},
        {"photo.jpg", jpegBytes(big, 100), big.copy(kStage), 1.5},
        {"photo.jpeg", jpegBytes(big, 100), big.copy(kStage), 1.5},
        {"photo.dat", jpegBytes(big, 100), big.copy(kStage), 1.5},
        // Stored on its side with orientation 6 (turn clockwise to view).
        {"phone.jpg", withExifOrientation(jpegBytes(portrait.transformed(QTransform().rotate(-90)), 100), 6),
         portrait.copy(kStage), 1.5},
    };
    for (const auto& c : cases) {
        const QString source = path(QString::fromLatin1(c.name));
        writeBytes(source, c.bytes);
        rows[0].source = source;
        // Framed at the top-left corner, as Alt+R frames it.
        rows[0].frame = framing::Frame{{0, 0}, 324};
        ASSERT_EQ(write(), QString()) << c.name;
        EXPECT_LE(meanDifference(readBmp(path("001.bmp")), c.expected), c.tolerance) << c.name;
    }
}

// Every row is read before any is written: a sixth source that cannot be read
// leaves all twelve targets as they were.
TEST_F(Writer, AnUnreadableSixthSourceWritesNothing)
{
    const QByteArray jpeg = jpegBytes(photoLike(640, 480, 8));
    writeBytes(path("cut.jpg"), jpeg.left(jpeg.size() / 5));
    writeBytes(path("words.dat"), "a text file");
    writeBytes(path("cut.bmp"), bmpBytes(photoLike(100, 100, 1)).left(30));
    QDir(dir.path()).mkdir("folder.jpg");
    ASSERT_EQ(::mkfifo(path("pipe.jpg").toLocal8Bit().constData(), 0600), 0);
    const struct {
        const char* source;
        const char* named;
    } cases[] = {
        {"", "007.bmp"},
        {"missing.jpg", "missing.jpg"},
        {"cut.jpg", "cut.jpg"},
        {"words.dat", "words.dat"},
        {"cut.bmp", "cut.bmp"},
        {"folder.jpg", "folder.jpg"},
        {"pipe.jpg", "pipe.jpg は普通のファイルではありません"},
    };
    writeBytes(path("red.bmp"), bmpBytes(solid(324, 324, Qt::red)));
    for (int i = 0; i < 5; ++i)
        rows[i].source = path("red.bmp");
    for (const auto& c : cases) {
        rows[5].source = *c.source ? path(QString::fromLatin1(c.source)) : QString();
        const QString error = write();
        EXPECT_TRUE(error.contains("007.bmp")) << c.source << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << c.source << ": " << error.toStdString();
        EXPECT_EQ(changed(), QStringList()) << c.source;
        EXPECT_EQ(leftovers(), QStringList()) << c.source;
    }
}

// A sixth target that cannot be replaced is found before any target is: the
// five pictures already written beside their targets go again.
TEST_F(Writer, AnUnwritableSixthTargetWritesNothing)
{
    writeBytes(path("red.bmp"), bmpBytes(solid(324, 324, Qt::red)));
    for (auto& row : rows)
        row.source = path("red.bmp");
    const QString sixth = path("007.bmp");
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"read-only", [&] { ASSERT_EQ(::chmod(sixth.toLocal8Bit().constData(), 0444), 0); }},
        {"a folder", [&] { ASSERT_TRUE(QFile::remove(sixth) && QDir().mkdir(sixth)); }},
    };
    for (const auto& c : cases) {
        c.spoil();
        for (const auto& row : edit::kEditRows)
            before[row.target] = readBytes(path(row.target));
        EXPECT_TRUE(write().contains("007.bmp")) << c.name;
        EXPECT_EQ(changed(), QStringList()) << c.name;
        EXPECT_EQ(leftovers(), QStringList()) << c.name;
    }
}

TEST_F(Writer, AMissingTemplateWritesNothing)
{
    QFile::remove(path(files::kTemplate));
    rows[0].source = path("red.bmp");
    writeBytes(rows[0].source, bmpBytes(solid(324, 324, Qt::red)));
    EXPECT_TRUE(write().contains(files::kTemplate));
    EXPECT_EQ(changed(), QStringList());
}

// A full disk leaves every target whole and old, and no temporary file behind.
TEST_F(Writer, AFullDiskLeavesEveryOldTargetWhole)
{
    writeBytes(path("red.bmp"), bmpBytes(solid(324, 324, Qt::red)));
    for (auto& row : rows)
        row.source = path("red.bmp");
    {
        FileSizeLimit full(100000);
        EXPECT_TRUE(write().contains("001.bmp"));
    }
    EXPECT_EQ(changed(), QStringList());
    EXPECT_EQ(leftovers(), QStringList());
}

// A write the system refuses, here by a file-size limit that binds root too,
// names the file and the reason and loses nothing; with the limit lifted
// again the same write goes through.
TEST_F(Writer, ARefusedWriteSaysWhyAndLeavesEveryOldTargetWhole)
{
    writeBytes(path("red.bmp"), bmpBytes(solid(324, 324, Qt::red)));
    for (auto& row : rows)
        row.source = path("red.bmp");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    QString error;
    {
        FileSizeLimit nothing(0);
        error = write();
    }
    EXPECT_EQ(error, QStringLiteral("%1 に書き込めません (%2)").arg(path("001.bmp"), QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_EQ(changed(), QStringList());
    EXPECT_EQ(leftovers(), QStringList());

    rlimit after{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &after), 0);
    EXPECT_EQ(after.rlim_cur, before.rlim_cur);
    EXPECT_EQ(write(), QString());
    EXPECT_EQ(changed().size(), qsizetype(edit::kEditRows.size()));
}

// A write killed on its way, at the k-th new file beside a target or at the
// k-th target put in place, and the cleanup of the next start: no new file is
// left, and every target is whole, either as it was or as the write made it.
TEST_F(Writer, AKilledWriteLeavesEachTargetOldOrNew)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].source = path(QStringLiteral("source%1.bmp").arg(i));
        writeBytes(rows[i].source, bmpBytes(photoLike(324, 324, 20 + int(i))));
    }
    // What each target holds after a write that is not killed.
    QTemporaryDir finished;
    ASSERT_TRUE(QFile::copy(path(files::kTemplate), finished.filePath(files::kTemplate)));
    std::vector<edit::PictureRow> finishedRows = rows;
    for (auto& row : finishedRows)
        row.target = finished.filePath(QFileInfo(row.target).fileName());
    platform::Surface scratch;
    edit::writePictureSet(finished.filePath(files::kTemplate), finishedRows, scratch);
    std::map<QString, QByteArray> after;
    for (const auto& row : edit::kEditRows) {
        after[row.target] = readBytes(finished.filePath(row.target));
        ASSERT_NE(after[row.target], before[row.target]) << row.target;
    }

    const struct {
        uint32_t event;
        int count;
    } kills[] = {{IN_CREATE, 1}, {IN_CREATE, 6}, {IN_CREATE, 12}, {IN_MOVED_TO, 1}, {IN_MOVED_TO, 6}, {IN_MOVED_TO, 11}};
    for (const auto& kill : kills) {
        const std::string at = (kill.event == IN_CREATE ? "new file " : "rename ") + std::to_string(kill.count);
        for (const auto& row : edit::kEditRows)
            writeBytes(path(row.target), before[row.target]);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), kill.event), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            write();
            ::_exit(0);
        }
        int seen = 0;
        while (seen < kill.count) {
            pollfd ready{watch, POLLIN, 0};
            if (::poll(&ready, 1, 30000) != 1) // only a guard against a hang
                break;
            alignas(inotify_event) char events[4096];
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t offset = 0; offset < n && seen < kill.count;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + offset);
                seen += (e->mask & kill.event) != 0;
                offset += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(watch);
        EXPECT_EQ(seen, kill.count) << at;

        removeWriteLeftovers(dir.path());
        EXPECT_EQ(leftovers(), QStringList()) << at;
        for (const auto& row : edit::kEditRows) {
            const QByteArray now = readBytes(path(row.target));
            EXPECT_TRUE(now == before[row.target] || now == after[row.target]) << at << ": " << row.target;
        }
    }
}

// Every target is a save of the template's surface, in the template's format:
// 32 bits per pixel from a 32-bit template.
TEST_F(Writer, A32BitTemplateGives32BitPictures)
{
    writeBytes(path(files::kTemplate), bmp32Bytes(templatePicture));
    const QImage small = photoLike(100, 100, 1);
    rows[0].source = path("small.bmp");
    writeBytes(rows[0].source, bmpBytes(small));
    ASSERT_EQ(write(), QString());
    for (const auto& row : edit::kEditRows)
        EXPECT_EQ(bmpBitsPerPixel(readBytes(path(row.target))), 32) << row.target;
    QImage expected = templatePicture;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            expected.setPixel(x, y, small.pixel(x, y));
    EXPECT_EQ(readBmp(path("001.bmp")), expected);
}

// The shipped template is a 24-bit bitmap: the pictures are the bytes Qt's
// writer makes of them at 24 bits, as they always were.
TEST_F(Writer, TheShippedTemplateGivesTheSameBytesAsBefore)
{
    QFile::remove(path(files::kTemplate));
    ASSERT_TRUE(QFile::copy(QDir(defaultDataDir()).filePath(files::kTemplate), path(files::kTemplate)));
    ASSERT_EQ(bmpBitsPerPixel(readBytes(path(files::kTemplate))), 24);
    const QImage small = photoLike(100, 100, 1);
    rows[0].source = path("small.bmp");
    writeBytes(rows[0].source, bmpBytes(small));
    ASSERT_EQ(write(), QString());
    QImage expected = readBmp(path(files::kTemplate));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            expected.setPixel(x, y, small.pixel(x, y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "BMP").write(expected.convertToFormat(QImage::Format_RGB888)));
    EXPECT_EQ(readBytes(path("001.bmp")), bytes);
}
