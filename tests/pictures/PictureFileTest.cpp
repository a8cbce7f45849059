#include "platform/core/AppError.h"
#include "platform/core/Guard.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureReader.h"
#include "platform/widgets/Surface.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/PictureReaders.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error a read raised, empty when it succeeded. A read still waiting
// after a while fails the test and is set free by a writer coming and going.
QString readError(const PictureReading& r, const QString& path, QImage* picture = nullptr)
{
    auto read = std::async(std::launch::async, [&]() -> QString {
        try {
            const QImage p = r.read(path);
            if (picture)
                *picture = p;
        } catch (const platform::AppError& e) {
            return e.message();
        }
        return {};
    });
    if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << r.name << " still waits on " << path.toStdString();
        ::close(::open(path.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK));
    }
    return read.get();
}

// A file of `size` bytes that starts with `head` and holds nothing else: the
// disk keeps only the head.
void writeSparse(const QString& path, const QByteArray& head, off_t size)
{
    writeBytes(path, head);
    ASSERT_EQ(::truncate(path.toLocal8Bit().constData(), size), 0);
}

} // namespace

// A 40 GB bitmap is judged by its header: only what the picture takes is
// read, and what the limits refuse is refused by name.
TEST(PictureFile, AHugeBitmapIsJudgedByItsHeader)
{
    QTemporaryDir dir;
    const off_t huge = 40LL * 1024 * 1024 * 1024;
    const QImage picture = photoLike(40, 30, 3);
    QByteArray absurd = bmpBytes(picture);
    qToLittleEndian<qint32>(1000000, absurd.data() + 18);
    const struct {
        const char* name;
        QByteArray head;
        const char* refusal; // nullptr: the picture is read
    } cases[] = {
        {"small.bmp", bmpBytes(picture), nullptr},
        {"wide.bmp", absurd, "大きさ 1000000×30 は扱えません"},
        {"empty.bmp", QByteArray(), "BMP の見出しがありません"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeSparse(path, c.head, huge);
        for (const PictureReading& r : everyPictureReader()) {
            QImage read;
            const QString error = readError(r, path, &read);
            if (!c.refusal) {
                EXPECT_EQ(error, QString()) << c.name << " " << r.name;
                EXPECT_EQ(read, picture) << c.name << " " << r.name;
                continue;
            }
            EXPECT_TRUE(error.contains(path)) << c.name << " " << r.name << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << c.name << " " << r.name << ": " << error.toStdString();
        }
    }
}

// A player's JPEG file larger than the cap, or a bitmap whose pixels would
// be, is refused by name and size before its picture is read; the game's own
// data pictures are judged by their headers alone, and a bitmap's bytes after
// its pixels are never read.
TEST(PictureFile, APlayersPictureHasACap)
{
    QTemporaryDir dir;
    const QImage picture = photoLike(40, 30, 3);
    const QByteArray jpeg = jpegBytes(picture, 100);
    // 20000×20000 in 32 bits: 1525 MB of pixels, a few bytes less than the cap.
    QByteArray large = bmpBytes(picture), beyond = bmpBytes(picture);
    for (QByteArray* bytes : {&large, &beyond}) {
        qToLittleEndian<qint32>(20000, bytes->data() + 18);
        qToLittleEndian<qint32>(bytes == &large ? 20000 : 20200, bytes->data() + 22);
        qToLittleEndian<quint16>(32, bytes->data() + 28);
        qToLittleEndian<quint32>(0, bytes->data() + 2);
    }
    const struct {
        const char* name;
        QByteArray head;
        off_t size;
        const char* refusal; // for a player's picture; nullptr: read
    } cases[] = {
        {"40gb.bmp", bmpBytes(picture), 40LL << 30, nullptr},
        {"beyond.bmp", beyond, 40LL << 30, " は画像として大きすぎます (1541 MB。読み込めるのは 1536 MB まで)"},
        {"at-cap.jpg", jpeg, off_t(platform::MaxPictureFileBytes), nullptr},
        {"above-cap.jpg", jpeg, off_t(platform::MaxPictureFileBytes) + 1, " は画像として大きすぎます (1536 MB。読み込めるのは 1536 MB まで)"},
        {"40gb.jpg", jpeg, 40LL << 30, " は画像として大きすぎます (40960 MB。読み込めるのは 1536 MB まで)"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeSparse(path, c.head, c.size);
        for (const PictureReading& r : everyPictureReader()) {
            if (!r.players)
                continue;
            QImage read;
            const QString error = readError(r, path, &read);
            if (!c.refusal) {
                EXPECT_EQ(error, QString()) << c.name << " " << r.name;
                EXPECT_EQ(read.size(), picture.size()) << c.name << " " << r.name;
                continue;
            }
            EXPECT_TRUE(error.startsWith(path + QString::fromUtf8(c.refusal))) << c.name << " " << r.name << ": " << error.toStdString();
        }
    }
    // Just below the cap, the bitmap is weighed against the budget instead.
    const QString path = dir.filePath(QStringLiteral("large.bmp"));
    writeSparse(path, large, 40LL << 30);
    EXPECT_EQ(readError(everyPictureReader().front(), path), QString());
}

// A FIFO or a device is refused at once, by name, whatever the file's name
// says it holds; reading it would wait for a writer forever.
TEST(PictureFile, OnlyARegularFileIsRead)
{
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : {"pipe.jpg", "pipe.bmp"}) {
        paths << dir.filePath(QString::fromLatin1(name));
        ASSERT_EQ(::mkfifo(paths.last().toLocal8Bit().constData(), 0600), 0);
    }
    paths << QStringLiteral("/dev/zero");
    for (const QString& path : paths)
        for (const PictureReading& r : everyPictureReader()) {
            const QString error = readError(r, path);
            EXPECT_TRUE(error.contains(path + QStringLiteral(" は普通のファイルではありません")))
                << path.toStdString() << " " << r.name << ": " << error.toStdString();
        }
}

// Memory running out in a handler is told in the game's words.
TEST(PictureFile, RunningOutOfMemoryInAHandlerIsShown)
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs& shown = *dialogs;
    platform::setDialogs(std::move(dialogs));
    EXPECT_FALSE(platform::guard([] { throw std::bad_alloc(); }));
    EXPECT_EQ(shown.shown, QStringList{QStringLiteral("error: メモリが足りません")});
}
