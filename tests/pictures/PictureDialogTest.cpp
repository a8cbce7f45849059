/*
 * Drives one picture dialog per test, or one per case, against a temporary folder of real, broken
 * and unlisted files. Listing is checked by polling, since the file model fills in the background,
 * while previews are checked as soon as a signal or text change returns. The preview's pixels are
 * searched for the red frame line, whose place follows from the picture's size and the size the
 * caller takes.
 */
#include "platform/PictureDialog.h"
#include "tests/support/PictureFiles.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Captions and patterns alternate between the bars, so these four parts make two filters. The
// patterns inside the captions are only text to show.
const QString kFilter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg");
const QSize kStagePicture(324, 324);

// The names the dialog's file list shows in `dir`.
std::string listed(platform::PictureDialog& dialog, const QString& dir)
{
    // Without a model the result is empty, the same as for a folder not yet loaded, so a caller
    // has to wait for the names it expects.
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return {};
    const QModelIndex root = model->index(dir);
    QStringList names;
    for (int i = 0; i < model->rowCount(root); ++i) {
        const QModelIndex index = model->index(i, 0, root);
        // Files filtered out may stay in the model, disabled.
        if (model->flags(index) & Qt::ItemIsEnabled)
            names << model->fileName(index);
    }
    // Sorted so that the comparison does not depend on the model's row order.
    names.sort();
    return names.join(' ').toStdString();
}

class PictureDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeBytes(dir.filePath("a.bmp"), bmpBytes(photoLike(400, 300, 1)));
        writeBytes(dir.filePath("b.jpg"), jpegBytes(photoLike(900, 600, 2)));
        writeBytes(dir.filePath("c.jpeg"), jpegBytes(photoLike(200, 150, 3)));
        writeBytes(dir.filePath("d.txt"), "not a picture");
        // The name passes the JPEG filter though the bytes cannot be decoded: it is listed, yet
        // has no preview.
        writeBytes(dir.filePath("e.jpg"), "not a picture either");
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PictureDialogTest, ShowsTheTwoFiltersAsWrittenAndFiltersByThem)
{
    platform::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    dialog.setDirectory(dir.path());
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("JPEG(*.jpg;*.jpeg)"));
    EXPECT_EQ(types->currentIndex(), 0);
    // The list is read and filtered in the background.
    auto lists = [&](const std::string& names) {
        // Waiting runs the event loop, which lets the model deliver its rows; it ends early on a
        // match and gives up after five seconds.
        return QTest::qWaitFor([&] { return listed(dialog, dir.path()) == names; }, 5000);
    };
    EXPECT_TRUE(lists("a.bmp")) << listed(dialog, dir.path());

    // The player chooses the second filter.
    dialog.show();
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->currentIndex(), 1);
    EXPECT_TRUE(lists("b.jpg c.jpeg e.jpg")) << listed(dialog, dir.path());
}

TEST_F(PictureDialogTest, PreviewsTheSelectedPictureWithItsSize)
{
    // A pipe would keep the dialog waiting for a writer; a 40 GB bitmap, read
    // whole, would ask for more memory than there is.
    ASSERT_EQ(::mkfifo(dir.filePath("f.jpg").toLocal8Bit().constData(), 0600), 0);
    writeBytes(dir.filePath("g.bmp"), bmpBytes(photoLike(40, 30, 4)));
    // Extending the file keeps its header and pixels at the front, so it still declares 40×30.
    ASSERT_EQ(::truncate(dir.filePath("g.bmp").toLocal8Bit().constData(), 40LL << 30), 0);
    platform::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    dialog.setDirectory(dir.path());
    dialog.show();
    const struct {
        const char* name;
        bool shown;
        const char* facts;
    } cases[] = {
        {"b.jpg", true, "900 × 600"},
        {"a.bmp", true, "400 × 300"},
        {"e.jpg", false, "e.jpg"},
        {"f.jpg", false, "f.jpg は普通のファイルではありません"},
        {"g.bmp", true, "40 × 30"},
    };
    // One dialog serves all cases in order, so e.jpg, coming after a.bmp, also shows that a failed
    // read clears the earlier preview.
    for (const auto& c : cases) {
        // Emitting the signal by hand selects a file without waiting for the list to load.
        emit dialog.currentChanged(dir.filePath(QString::fromLatin1(c.name)));
        EXPECT_EQ(!dialog.preview()->pixmap().isNull(), c.shown) << c.name;
        EXPECT_TRUE(dialog.facts()->text().contains(QString::fromUtf8(c.facts))) << c.name;
    }
    emit dialog.currentChanged(dir.filePath("b.jpg"));
    const QImage preview = dialog.preview()->pixmap().toImage();
    // A wide picture fills the preview's width; the frame marks 324 of its 900 columns.
    EXPECT_EQ(preview.width(), 196);
    // Row 40 lies above the frame's bottom edge, near row 70, so only an upright edge can match.
    auto framed = [&](int from, int to) {
        for (int x = from; x <= to; ++x)
            if (preview.pixelColor(x, 40) == QColor(255, 64, 64))
                return true;
        return false;
    };
    // 324 × 196 / 900 is about 70.6, so the right edge falls near column 70; a few columns either
    // way are allowed for rounding and line width.
    EXPECT_TRUE(framed(67, 72));
    EXPECT_FALSE(framed(75, 195));
    emit dialog.currentChanged(dir.path());
    EXPECT_TRUE(dialog.preview()->pixmap().isNull());

    // A name typed into the file name box is previewed too.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // The name has no folder, so it is found through the directory set above.
    name->setText(QStringLiteral("c.jpeg"));
    EXPECT_TRUE(dialog.facts()->text().contains(QStringLiteral("200 × 150")));
}

// The frame and the words under the preview follow the size the caller takes.
TEST_F(PictureDialogTest, FramesTheSizeTheCallerTakes)
{
    const struct {
        QSize frame;
        const char* name;
        const char* facts;
        // For example 450 × 196 / 900 = 98 columns, the last being 97; -1 skips the pixel check.
        int frameRight; // the frame's right edge in the 196-wide preview of b.jpg
    } cases[] = {
        {kStagePicture, "b.jpg", "900 × 600 ドット\n枠の中（左上の 324×324）が使われます", 70},
        {kStagePicture, "c.jpeg", "200 × 150 ドット\n全体が使われます", -1},
        {QSize(450, 100), "b.jpg", "900 × 600 ドット\n枠の中（左上の 450×100）が使われます", 97},
        {QSize(100, 100), "c.jpeg", "200 × 150 ドット\n枠の中（左上の 100×100）が使われます", -1},
    };
    for (const auto& c : cases) {
        platform::PictureDialog dialog(nullptr, kFilter, c.frame);
        emit dialog.currentChanged(dir.filePath(QString::fromLatin1(c.name)));
        EXPECT_EQ(dialog.facts()->text(), QString::fromUtf8(c.facts)) << c.name;
        if (c.frameRight < 0)
            continue;
        const QImage preview = dialog.preview()->pixmap().toImage();
        // Row 10 is above the bottom edge even of the 100-high frame, which ends near row 21.
        auto framed = [&](int from, int to) {
            for (int x = from; x <= to; ++x)
                if (preview.pixelColor(x, 10) == QColor(255, 64, 64))
                    return true;
            return false;
        };
        EXPECT_TRUE(framed(c.frameRight - 2, c.frameRight + 1)) << c.frame.width();
        EXPECT_FALSE(framed(c.frameRight + 4, preview.width() - 1)) << c.frame.width();
    }
}
