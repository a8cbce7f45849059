#include "edit/FramePreview.h"
#include "edit/PickerPlaces.h"
#include "edit/PictureDialog.h"
#include "platform/accessibility/Announcements.h"
#include "platform/widgets/Dialogs.h"
#include "tests/support/HeldDecodes.h"
#include "tests/support/PictureFiles.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QAbstractItemView>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFilter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg");
const QSize kStagePicture(324, 324);
// Where Alt+R puts the frame of a picture larger than the stage picture.
const framing::Frame kTopLeft{{0, 0}, 324};
const QString kLoading = QStringLiteral("読み込み中…");

// The names the dialog's file list shows, in its order.
std::string listed(const edit::PictureDialog& dialog)
{
    const QAbstractItemModel* model = dialog.list()->model();
    const QModelIndex root = dialog.list()->rootIndex();
    QStringList names;
    for (int i = 0; i < model->rowCount(root); ++i)
        names << model->index(i, 0, root).data().toString();
    return names.join(' ').toStdString();
}

// Whether the frame's red lies on row `y` of a preview between the columns `from` and `to`.
bool frameDrawnIn(const QImage& preview, int y, int from, int to)
{
    for (int x = from; x <= to; ++x)
        if (preview.pixelColor(x, y) == QColor(255, 64, 64))
            return true;
    return false;
}

// Names `path` in the dialog and waits for its preview, or its error.
void select(edit::PictureDialog& dialog, const QString& path)
{
    dialog.selectFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.facts()->text() != kLoading; }, 5000)) << path.toStdString();
}

// Opens `dialog` on the JPEGs in `dir` with `name` typed, once the dialog can
// open it: its file list is read in the background, and until it is the
// Open button stays disabled.
void openWithTyped(edit::PictureDialog& dialog, const QString& dir, const QString& name)
{
    dialog.setDirectory(dir);
    dialog.typeBox()->setCurrentIndex(1);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(dialog.nameBox(), name);
    ASSERT_TRUE(dialog.openButton()->isEnabled());
    // Headless, a list of completions shown while typing takes the
    // dialog's activation, and its Alt keys, with it.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.preview()->hasPicture(); }, 5000));
}

class PictureDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Each test's dialogs start with nothing remembered.
        edit::pickerMemory() = {};
        writeBytes(dir.filePath("a.bmp"), bmpBytes(photoLike(400, 300, 1)));
        writeBytes(dir.filePath("b.jpg"), jpegBytes(photoLike(900, 600, 2)));
        writeBytes(dir.filePath("c.jpeg"), jpegBytes(photoLike(200, 150, 3)));
        writeBytes(dir.filePath("d.txt"), "not a picture");
        writeBytes(dir.filePath("e.jpg"), "not a picture either");
    }

    // A folder beside the pictures, holding one photo.
    void makeAlbum()
    {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("album")));
        writeBytes(dir.filePath("album/p.jpg"), jpegBytes(photoLike(500, 400, 9)));
    }

    // The dialog shown on the folder with the album, listing the JPEG pictures.
    void showWithJpegs(edit::PictureDialog& dialog)
    {
        dialog.setDirectory(dir.path());
        dialog.typeBox()->setCurrentIndex(1);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_TRUE(QTest::qWaitFor([&] { return listed(dialog) == "album b.jpg c.jpeg e.jpg"; }, 5000)) << listed(dialog);
    }

    QTemporaryDir dir;
};

} // namespace

TEST(Dialogs, FileFiltersInQtsForm)
{
    EXPECT_EQ(platform::qtFileFilter(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg")),
              QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp) (*.bmp);;JPEG(*.jpg;*.jpeg) (*.jpg *.jpeg)"));
    EXPECT_EQ(platform::qtFileFilter(QStringLiteral("MIDI|*.mid")), QStringLiteral("MIDI (*.mid)"));
}

// Open takes a readable file of a type the dialog offers, under any filter.
TEST(PictureDialog, OpenTakesAReadableFileOfAnOfferedType)
{
    using Kind = edit::NamedEntry::Kind;
    const QStringList offered{QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
    const struct {
        edit::NamedEntry entry;
        bool opens;
    } cases[] = {
        {{Kind::File, QStringLiteral("a.bmp"), true}, true},
        {{Kind::File, QStringLiteral("b.jpeg"), true}, true},
        {{Kind::File, QStringLiteral("IMG_0001.JPG"), true}, true},
        {{Kind::File, QStringLiteral("photo.jpg"), false}, false}, // unreadable
        {{Kind::File, QStringLiteral("notes.txt"), true}, false},
        {{Kind::File, QStringLiteral("a.bmp.txt"), true}, false},
        {{Kind::Folder, QStringLiteral("album.jpg"), true}, false},
        {{Kind::Other, QStringLiteral("pipe.jpg"), true}, false},
        {{Kind::Nothing, QStringLiteral("nothing.jpg"), false}, false},
        {{Kind::Nothing, QString(), false}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit::canOpen(c.entry, offered), c.opens) << c.entry.name.toStdString();
    EXPECT_FALSE(edit::canOpen({Kind::File, QStringLiteral("a.bmp"), true}, {}));
}

TEST_F(PictureDialogTest, ShowsTheTwoFiltersAsWrittenAndFiltersByThem)
{
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    dialog.setDirectory(dir.path());
    QComboBox* types = dialog.typeBox();
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("JPEG(*.jpg;*.jpeg)"));
    EXPECT_EQ(types->currentIndex(), 0);
    // The list is read and filtered in the background.
    auto lists = [&](const std::string& names) {
        return QTest::qWaitFor([&] { return listed(dialog) == names; }, 5000);
    };
    EXPECT_TRUE(lists("a.bmp")) << listed(dialog);

    // The player chooses the second filter, and back.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->currentIndex(), 1);
    EXPECT_TRUE(lists("b.jpg c.jpeg e.jpg")) << listed(dialog);
    QTest::keyClick(types, Qt::Key_Up);
    EXPECT_TRUE(lists("a.bmp")) << listed(dialog);

    // A name typed while the filter hides its file still names that file:
    // Open takes it, as Return does, and a name of nothing leaves Open off.
    QLineEdit* name = dialog.nameBox();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("nothing.jpg"));
    EXPECT_FALSE(dialog.openButton()->isEnabled());
    name->clear();
    QTest::keyClicks(name, QStringLiteral("b.jpg"));
    EXPECT_TRUE(dialog.openButton()->isEnabled());
    QTest::mouseClick(dialog.openButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFile(), dir.filePath("b.jpg"));
}

TEST_F(PictureDialogTest, PreviewsTheSelectedPictureWithItsSize)
{
    // A pipe would keep the dialog waiting for a writer; a 40 GB bitmap, read
    // whole, would ask for more memory than there is.
    ASSERT_EQ(::mkfifo(dir.filePath("f.jpg").toLocal8Bit().constData(), 0600), 0);
    writeBytes(dir.filePath("g.bmp"), bmpBytes(photoLike(40, 30, 4)));
    ASSERT_EQ(::truncate(dir.filePath("g.bmp").toLocal8Bit().constData(), 40LL << 30), 0);
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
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
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath(QString::fromLatin1(c.name))));
        EXPECT_EQ(dialog.preview()->hasPicture(), c.shown) << c.name;
        EXPECT_TRUE(dialog.facts()->text().contains(QString::fromUtf8(c.facts))) << c.name;
    }
    ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath("b.jpg")));
    const QImage preview = dialog.preview()->grab().toImage();
    // A wide picture fills the preview's width (196 of 200); the frame opens
    // on its largest centred square, columns 150 to 750 of its 900, and what
    // lies outside is dimmed.
    auto framed = [&](int from, int to) { return frameDrawnIn(preview, 100, from, to); };
    EXPECT_TRUE(framed(30, 37));
    EXPECT_FALSE(framed(40, 158));
    EXPECT_TRUE(framed(162, 168));
    EXPECT_FALSE(framed(172, 197));
    dialog.selectFile(dir.path());
    EXPECT_FALSE(dialog.preview()->hasPicture());

    // A name typed into the file name box is previewed too.
    dialog.setDirectory(dir.path());
    QTest::keyClicks(dialog.nameBox(), QStringLiteral("c.jpeg"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.facts()->text().contains(QStringLiteral("200 × 150")); }, 5000));
}

// The player frames a sideways photo with the keys, the wheel, a drag and
// the two buttons, and Return still opens it with the frame.
TEST_F(PictureDialogTest, TheFrameMovesAndResizesAndTravelsWithTheFile)
{
    // Stored 1600×1200 on its side: the player sees 1200×1600.
    writeBytes(dir.filePath("side.jpg"), withExifOrientation(jpegBytes(photoLike(1600, 1200, 5)), 6));
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    ASSERT_NO_FATAL_FAILURE(openWithTyped(dialog, dir.path(), QStringLiteral("side.jpg")));
    edit::FramePreview* preview = dialog.preview();
    ASSERT_TRUE(preview->hasPicture());
    EXPECT_EQ(preview->pictureSize(), QSize(1200, 1600));
    EXPECT_EQ(dialog.frame(), (framing::Frame{{0, 200}, 1200}));
    EXPECT_FALSE(dialog.hint()->isVisible());

    // Keys from the top-left corner, where Alt+R puts the frame: a step is a
    // fiftieth of 1200; + grows by a twentieth about the centre.
    preview->setFocus();
    QTest::keyClick(preview, Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.frame() == kTopLeft; }, 2000));
    QTest::keyClick(preview, Qt::Key_Right);
    QTest::keyClick(preview, Qt::Key_Down);
    QTest::keyClick(preview, Qt::Key_Down);
    EXPECT_EQ(dialog.frame(), (framing::Frame{{24, 48}, 324}));
    QTest::keyClick(preview, Qt::Key_Plus);
    EXPECT_EQ(dialog.frame(), (framing::Frame{{0, 18}, 384}));
    QTest::keyClick(preview, Qt::Key_Minus);
    EXPECT_EQ(dialog.frame(), (framing::Frame{{30, 48}, 324}));
    QTest::keyClick(preview, Qt::Key_Left);
    QTest::keyClick(preview, Qt::Key_Left); // only 6 to the left edge
    EXPECT_EQ(dialog.frame().origin.x(), 0);

    // The wheel: one notch up grows, one down shrinks.
    auto wheel = [&](int delta) {
        const QPointF at(100, 100);
        QWheelEvent e(at, preview->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview, &e);
    };
    wheel(240);
    EXPECT_EQ(dialog.frame().side, 444);
    wheel(-120);
    EXPECT_EQ(dialog.frame().side, 384);

    // A drag moves the frame: the preview shows 1 picture pixel per 0.1225 preview pixels.
    // The 1200×1600 picture lies 147 wide in the middle of the 200×200 preview.
    const QPoint inside = (framing::toPreview(dialog.frame(), 196.0 / 1600).center() + QPointF(26.5, 2)).toPoint();
    const framing::Frame before = dialog.frame();
    QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseMove(preview, inside + QPoint(0, 49));
    QTest::mouseRelease(preview, Qt::LeftButton, Qt::NoModifier, inside + QPoint(0, 49));
    EXPECT_EQ(dialog.frame().origin.x(), before.origin.x());
    EXPECT_NEAR(dialog.frame().origin.y(), before.origin.y() + 400, 5);
    EXPECT_EQ(dialog.frame().side, before.side);

    // The buttons, clicked; neither becomes the default.
    QPushButton* largest = nullptr;
    QPushButton* topLeft = nullptr;
    for (auto* button : preview->parentWidget()->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("中央で最大(&W)"))
            largest = button;
        if (button->text() == QStringLiteral("左上に戻す(&R)"))
            topLeft = button;
    }
    ASSERT_TRUE(largest && topLeft);
    QTest::mouseClick(largest, Qt::LeftButton);
    EXPECT_EQ(dialog.frame(), (framing::Frame{{0, 200}, 1200}));
    EXPECT_TRUE(dialog.facts()->text().contains(QStringLiteral("1200×1200"))) << dialog.facts()->text().toStdString();
    QTest::mouseClick(topLeft, Qt::LeftButton);
    EXPECT_EQ(dialog.frame(), kTopLeft);
    // Their Alt keys, from the preview; a button pressed by its key clicks a
    // moment later, as it is drawn pressed in between.
    preview->setFocus();
    QTest::keyClick(preview, Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.frame() == framing::Frame{{0, 200}, 1200}; }, 2000));
    QTest::keyClick(preview, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.frame() == kTopLeft; }, 2000));
    QTest::mouseClick(largest, Qt::LeftButton);
    for (auto* button : preview->parentWidget()->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    }

    // Return on the button just clicked opens the file.
    largest->setFocus();
    QTest::keyClick(largest, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFile(), dir.filePath("side.jpg"));
    EXPECT_EQ(dialog.frame(), (framing::Frame{{0, 200}, 1200}));
}

// Dragging a corner resizes the frame about its centre; a stage-sized frame
// in a large photo is drawn only 16 pixels wide, and a press inside it still
// moves it rather than catching a corner.
TEST_F(PictureDialogTest, ACornerResizesAndASmallFrameStillMoves)
{
    writeBytes(dir.filePath("big.jpg"), jpegBytes(photoLike(4000, 3000, 6), 85));
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    ASSERT_NO_FATAL_FAILURE(openWithTyped(dialog, dir.path(), QStringLiteral("big.jpg")));
    edit::FramePreview* preview = dialog.preview();
    ASSERT_EQ(preview->pictureSize(), QSize(4000, 3000));
    const double scale = 196.0 / 4000;
    const QPointF shown(2, 26.5); // the picture's top-left corner in the preview
    auto at = [&](QPointF picture) { return (shown + picture * scale).toPoint(); };

    // The largest frame's bottom-right corner, dragged 888 picture pixels in.
    preview->setFrame(framing::largestCentred(preview->pictureSize()));
    const QPoint corner = at(QPointF(3500, 3000));
    QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, corner);
    QTest::mouseMove(preview, at(QPointF(2888, 2388)));
    QTest::mouseRelease(preview, Qt::LeftButton, Qt::NoModifier, at(QPointF(2888, 2388)));
    EXPECT_NEAR(dialog.frame().side, 1776, 50);
    EXPECT_NEAR(dialog.frame().origin.x() + dialog.frame().side / 2, 2000, 25);
    EXPECT_NEAR(dialog.frame().origin.y() + dialog.frame().side / 2, 1500, 25);

    // The top-left frame, pressed 6 preview pixels in from its top-left corner.
    preview->setFrame(kTopLeft);
    const QPoint inside = at(QPointF(0, 0)) + QPoint(6, 6);
    QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseMove(preview, inside + QPoint(20, 10));
    QTest::mouseRelease(preview, Qt::LeftButton, Qt::NoModifier, inside + QPoint(20, 10));
    EXPECT_EQ(dialog.frame().side, 324);
    EXPECT_NEAR(dialog.frame().origin.x(), 20 / scale, 25);
    EXPECT_NEAR(dialog.frame().origin.y(), 10 / scale, 25);
}

TEST_F(PictureDialogTest, ReturnOnTheFrameOpensTheFile)
{
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    ASSERT_NO_FATAL_FAILURE(openWithTyped(dialog, dir.path(), QStringLiteral("b.jpg")));
    dialog.preview()->setFocus();
    QTest::keyClick(dialog.preview(), Qt::Key_Left);
    QTest::keyClick(dialog.preview(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The 900×600 photo's centred frame moves 12, a fiftieth of 600, at a step.
    EXPECT_EQ(dialog.frame(), (framing::Frame{{138, 0}, 600}));
}

// A sky gives pieces nobody can tell apart: the dialog says so under the
// preview. A frame the preview shows finely enough is weighed from the
// preview, with no read of the file; one it shows too coarsely (a
// stage-sized square of a large photo) is weighed from the file once the
// frame rests.
TEST_F(PictureDialogTest, HintsWhenThePiecesWouldLookAlike)
{
    QImage plain(900, 700, QImage::Format_RGB32);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            plain.setPixel(x, y, qRgb(70 + y / 6, 130 + y / 8, 225 + y / 30));
    writeBytes(dir.filePath("plain.bmp"), bmpBytes(plain));
    writeBytes(dir.filePath("sky.jpg"), jpegBytes(sky(3200, 2600), 92));
    writeBytes(dir.filePath("shore.jpg"), jpegBytes(photoLike(2600, 2000, 4), 92));
    const struct {
        const char* file;
        bool fromFile; // the preview holds too few pixels across the frame
        bool hint;
    } cases[] = {
        {"plain.bmp", false, true},
        {"a.bmp", false, false},
        {"sky.jpg", true, true},
        {"shore.jpg", true, false},
    };
    const HeldDecodes decodes({});
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    dialog.setDirectory(dir.path());
    dialog.show();
    auto* later = dialog.findChild<QTimer*>(QStringLiteral("weighPiecesLater"));
    ASSERT_NE(later, nullptr);
    for (const auto& c : cases) {
        const int reads = decodes.stagePictures();
        ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath(c.file)));
        // Each frame as the stage-sized top-left square.
        dialog.preview()->setFrame(framing::defaultFrame(dialog.preview()->pictureSize()));
        EXPECT_EQ(dialog.preview()->holdsFrameDetail(), !c.fromFile) << c.file;
        EXPECT_EQ(later->isActive(), c.fromFile) << c.file;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !later->isActive(); }, 5000)) << c.file;
        ASSERT_TRUE(settleDecodes());
        EXPECT_EQ(decodes.stagePictures() - reads, c.fromFile ? 1 : 0) << c.file;
        EXPECT_EQ(dialog.hint()->isVisible(), c.hint) << c.file;
    }
    // The whole height of the sky, 2600 across: the preview, decoded at 1/8, holds 325 of it.
    ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath("sky.jpg")));
    const int reads = decodes.stagePictures();
    dialog.preview()->setFrame(framing::largestCentred(dialog.preview()->pictureSize()));
    EXPECT_TRUE(dialog.preview()->holdsFrameDetail());
    EXPECT_FALSE(later->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !later->isActive(); }, 5000));
    ASSERT_TRUE(settleDecodes());
    EXPECT_EQ(decodes.stagePictures(), reads);
    EXPECT_TRUE(dialog.hint()->isVisible());
}

TEST_F(PictureDialogTest, TheDialogFitsA640By480Screen)
{
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    const QSize screen = dialog.screen()->availableGeometry().size();
    EXPECT_LE(dialog.width(), screen.width());
    EXPECT_LE(dialog.height(), screen.height());
    // The offscreen screen is 800×800; the dialog's own floor must fit 640×480.
    EXPECT_LE(dialog.minimumSizeHint().width(), 640);
    EXPECT_LE(dialog.minimumSizeHint().height(), 440);
}

// The frame, its words and the hint follow the side the caller takes.
TEST_F(PictureDialogTest, FramesTheSizeTheCallerTakes)
{
    const struct {
        int side;
        const char* name;
        const char* facts;
        framing::Frame frame;
        int frameRight; // the frame's right edge in the 196-wide preview of b.jpg; -1: no frame
    } cases[] = {
        {324, "b.jpg", "900 × 600 ドット\n枠の中（150, 0 から 600×600）が 324×324 に縮小されて使われます", {{150, 0}, 600}, 163},
        {324, "a.bmp", "400 × 300 ドット\n左上の 324×324 が縮小せずに使われます", {{0, 0}, 300}, -1},
        {324, "c.jpeg", "200 × 150 ドット\n全体が使われます", {{0, 0}, 150}, -1},
        {100, "b.jpg", "900 × 600 ドット\n枠の中（150, 0 から 600×600）が 100×100 に縮小されて使われます", {{150, 0}, 600}, 163},
        {100, "c.jpeg", "200 × 150 ドット\n枠の中（25, 0 から 150×150）が 100×100 に縮小されて使われます", {{25, 0}, 150}, -1},
    };
    for (const auto& c : cases) {
        edit::PictureDialog dialog(nullptr, kFilter, QSize(c.side, c.side));
        ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath(QString::fromLatin1(c.name))));
        EXPECT_EQ(dialog.facts()->text().toStdString(), c.facts) << c.side;
        EXPECT_EQ(dialog.frame(), c.frame);
        if (c.frameRight < 0)
            continue;
        EXPECT_EQ(dialog.preview()->stagePicture().size(), QSize(c.side, c.side));
        // Along a row inside the frame, the frame's right edge is red and nothing beyond it.
        const QImage preview = dialog.preview()->grab().toImage();
        auto red = [&](int from, int to) { return frameDrawnIn(preview, 45, from, to); };
        EXPECT_TRUE(red(c.frameRight - 2, c.frameRight + 1)) << c.side;
        EXPECT_FALSE(red(c.frameRight + 5, preview.width() - 1)) << c.side;
    }
    // A moved frame says where it is.
    edit::PictureDialog dialog(nullptr, kFilter, QSize(100, 100));
    ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath("b.jpg")));
    dialog.preview()->setFrame(framing::defaultFrame(QSize(900, 600), 100));
    dialog.preview()->setFocus();
    QTest::keyClick(dialog.preview(), Qt::Key_Down);
    EXPECT_EQ(dialog.facts()->text().toStdString(), "900 × 600 ドット\n枠の中（0, 12 から 100×100）が使われます");
}

namespace {

// Counts the times a widget is painted.
class Paints : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

QImage flat(QRgb colour)
{
    QImage picture(324, 324, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

// While a large photo's frame is weighed from the file, the keys still move
// the frame and the preview follows; the frame moved stops the weighing under
// way, whose answer, coming later, is never shown.
TEST_F(PictureDialogTest, KeysMoveTheFrameWhileItsPiecesAreDecoded)
{
    writeBytes(dir.filePath("big.jpg"), jpegBytes(photoLike(4000, 3000, 7), 85));
    const HeldDecodes decodes({.stagePictures = true});
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    dialog.setDirectory(dir.path());
    dialog.show();
    ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath("big.jpg")));
    edit::FramePreview* preview = dialog.preview();
    preview->setFrame(kTopLeft);
    ASSERT_FALSE(preview->holdsFrameDetail());
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 1; }, 5000));
    const auto first = decodes.held(0);

    const Paints paints(preview);
    preview->setFocus();
    QTest::keyClick(preview, Qt::Key_Right);
    QTest::keyClick(preview, Qt::Key_Down);
    EXPECT_EQ(dialog.frame(), (framing::Frame{{60, 60}, 324}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }, 5000));
    EXPECT_TRUE(dialog.facts()->text().contains(QStringLiteral("60, 60 から"))) << dialog.facts()->text().toStdString();
    // All while the first weighing was still held.
    EXPECT_FALSE(first->returned);
    EXPECT_FALSE(first->timedOut);
    EXPECT_TRUE(first->stop.stop_requested());

    // The frame at rest is weighed again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 2; }, 5000));
    const auto second = decodes.held(1);
    EXPECT_FALSE(second->stop.stop_requested());
    second->letGo(flat(qRgb(90, 150, 230)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.hint()->isVisible(); }, 5000));
    // The first, let go last with pieces nobody would mistake, changes nothing.
    first->letGo(photoLike(324, 324, 8));
    ASSERT_TRUE(settleDecodes());
    EXPECT_TRUE(first->returned);
    EXPECT_TRUE(dialog.hint()->isVisible());
}

// A preview being decoded says so, the dialog answers its keys meanwhile, and
// a file chosen after it replaces it for good.
TEST_F(PictureDialogTest, APreviewLoadsWhileTheDialogAnswers)
{
    writeBytes(dir.filePath("big.jpg"), jpegBytes(photoLike(4000, 3000, 7), 85));
    const HeldDecodes decodes({.previews = true});
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    dialog.setDirectory(dir.path());
    dialog.show();
    dialog.selectFile(dir.filePath("big.jpg"));
    EXPECT_EQ(dialog.facts()->text().toStdString(), kLoading.toStdString());
    EXPECT_FALSE(dialog.preview()->hasPicture());
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 1; }, 5000));
    const auto big = decodes.held(0);

    QComboBox* types = dialog.typeBox();
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->currentIndex(), 1);
    EXPECT_FALSE(big->returned);
    EXPECT_FALSE(big->timedOut);
    EXPECT_FALSE(big->stop.stop_requested());

    dialog.selectFile(dir.filePath("b.jpg"));
    EXPECT_TRUE(big->stop.stop_requested());
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 2; }, 5000));
    decodes.held(1)->letGo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.preview()->hasPicture(); }, 5000));
    big->letGo();
    ASSERT_TRUE(settleDecodes());
    EXPECT_TRUE(big->returned);
    EXPECT_EQ(dialog.preview()->pictureSize(), QSize(900, 600));
    EXPECT_TRUE(dialog.facts()->text().startsWith(QStringLiteral("900 × 600"))) << dialog.facts()->text().toStdString();
}

// The player closes the dialog while a preview and a weighing are decoded:
// the dialog goes at once, and what the decodes give later goes nowhere.
TEST_F(PictureDialogTest, ClosingWithDecodesUnderWayNeitherWaitsNorCrashes)
{
    writeBytes(dir.filePath("big.jpg"), jpegBytes(photoLike(4000, 3000, 7), 85));
    const HeldDecodes decodes({.previews = true, .stagePictures = true});
    auto* dialog = new edit::PictureDialog(nullptr, kFilter, kStagePicture);
    dialog->setDirectory(dir.path());
    dialog->show();
    dialog->selectFile(dir.filePath("big.jpg"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 1; }, 5000));
    decodes.held(0)->letGo();
    // The preview arrives; its frame, moved to the top-left corner, is
    // weighed from the file, held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->preview()->hasPicture(); }, 5000));
    dialog->preview()->setFrame(kTopLeft);
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 2; }, 5000));
    dialog->selectFile(dir.filePath("b.jpg"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.heldCount() == 3; }, 5000));

    dialog->reject();
    delete dialog;
    for (const auto& held : decodes.all()) {
        EXPECT_FALSE(held->timedOut);
        EXPECT_TRUE(held->stop.stop_requested());
    }
    EXPECT_FALSE(decodes.held(1)->returned);
    EXPECT_FALSE(decodes.held(2)->returned);
    decodes.held(1)->letGo(flat(qRgb(90, 150, 230)));
    decodes.held(2)->letGo();
    EXPECT_TRUE(settleDecodes());
    EXPECT_TRUE(decodes.held(2)->returned);
}

// The player walks the list with the keys and the mouse: the name box and
// the preview follow, a folder is entered and left, and a picture opened.
TEST_F(PictureDialogTest, PicksFromTheListWithKeysAndClicks)
{
    ASSERT_NO_FATAL_FAILURE(makeAlbum());
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    ASSERT_NO_FATAL_FAILURE(showWithJpegs(dialog));
    auto lists = [&](const std::string& names) {
        return QTest::qWaitFor([&] { return listed(dialog) == names; }, 5000);
    };
    QLineEdit* name = dialog.nameBox();
    QTreeView* list = dialog.list();
    QPushButton* open = dialog.openButton();
    EXPECT_TRUE(name->hasFocus());
    EXPECT_FALSE(open->isEnabled());

    // Tab reaches the list on its first entry; the arrows move along it.
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    const struct {
        Qt::Key key;
        const char* name;
        bool opens;
        const char* facts;
    } steps[] = {
        {Qt::Key_unknown, "album", false, ""},
        {Qt::Key_Down, "b.jpg", true, "900 × 600"},
        {Qt::Key_Down, "c.jpeg", true, "200 × 150"},
        {Qt::Key_Down, "e.jpg", true, "表示できません"},
        {Qt::Key_Up, "c.jpeg", true, "200 × 150"},
    };
    for (const auto& step : steps) {
        if (step.key != Qt::Key_unknown)
            QTest::keyClick(list, step.key);
        EXPECT_EQ(name->text().toStdString(), step.name);
        EXPECT_EQ(open->isEnabled(), step.opens) << step.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.facts()->text().contains(QString::fromUtf8(step.facts)); }, 5000))
            << step.name << ": " << dialog.facts()->text().toStdString();
    }

    // Return on a folder enters it; the button above leaves it.
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(name->text(), QStringLiteral("album"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog.directory().path(), dir.filePath("album"));
    EXPECT_TRUE(lists("p.jpg")) << listed(dialog);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(dialog.preview()->hasPicture());
    QTest::mouseClick(dialog.upButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.directory().path(), dir.path());
    ASSERT_TRUE(lists("album b.jpg c.jpeg e.jpg")) << listed(dialog);

    // A click names an entry; a double click on a folder enters it.
    auto at = [&](int row) { return list->visualRect(list->model()->index(row, 0, list->rootIndex())).center(); };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(2));
    EXPECT_EQ(name->text(), QStringLiteral("c.jpeg"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.facts()->text().contains(QStringLiteral("200 × 150")); }, 5000));
    auto doubleClick = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(row));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at(row));
    };
    doubleClick(0);
    EXPECT_EQ(dialog.directory().path(), dir.filePath("album"));
    ASSERT_TRUE(lists("p.jpg")) << listed(dialog);
    doubleClick(0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFile(), dir.filePath("album/p.jpg"));
}

// Return opens what the name box names and enters a folder it names; Alt+Up
// leaves the folder, Esc cancels, and the next dialog opens where this one
// was left.
TEST_F(PictureDialogTest, ReturnOpensEscCancelsAndTheNextDialogStartsWhereThisWasLeft)
{
    ASSERT_NO_FATAL_FAILURE(makeAlbum());
    {
        edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
        dialog.setDirectory(dir.path());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QLineEdit* name = dialog.nameBox();
        QTest::keyClicks(name, QStringLiteral("d.txt"));
        EXPECT_FALSE(dialog.openButton()->isEnabled());
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        name->clear();
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClicks(name, QStringLiteral("album"));
        EXPECT_FALSE(dialog.openButton()->isEnabled());
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.directory().path(), dir.filePath("album"));
        // A button pressed by its key clicks a moment later.
        QTest::keyClick(name, Qt::Key_Up, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.directory().path() == dir.path(); }, 2000));
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClicks(name, QStringLiteral("album/p.jpg"));
        EXPECT_TRUE(dialog.openButton()->isEnabled());
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.selectedFile().isEmpty());
    }
    edit::PictureDialog next(nullptr, kFilter, kStagePicture);
    EXPECT_EQ(next.directory().path(), dir.path());
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&next));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(next) == "album a.bmp"; }, 5000)) << listed(next);
    // A whole path typed stays as typed while the list marks its file.
    QTest::keyClicks(next.nameBox(), dir.filePath("a.bmp"));
    EXPECT_EQ(next.nameBox()->text(), dir.filePath("a.bmp"));
    EXPECT_EQ(next.list()->currentIndex().data().toString(), QStringLiteral("a.bmp"));
    QTest::keyClick(next.nameBox(), Qt::Key_Return);
    EXPECT_EQ(next.result(), QDialog::Accepted);
    EXPECT_EQ(next.selectedFile(), dir.filePath("a.bmp"));
}

// The name box completes names of the folder shown and of a folder typed,
// from the pictures the filter shows.
TEST_F(PictureDialogTest, TheNameBoxCompletes)
{
    ASSERT_NO_FATAL_FAILURE(makeAlbum());
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    ASSERT_NO_FATAL_FAILURE(showWithJpegs(dialog));
    QLineEdit* name = dialog.nameBox();
    QCompleter* completer = name->completer();
    ASSERT_NE(completer, nullptr);
    // A name, a name in a folder, and a folder's whole path ending in "/".
    const struct {
        QString typed;
        QString completed;
    } cases[] = {
        {QStringLiteral("c"), QStringLiteral("c.jpeg")},
        {QStringLiteral("album/p"), QStringLiteral("album/p.jpg")},
        {dir.filePath("album/"), dir.filePath("album/p.jpg")},
    };
    for (const auto& c : cases) {
        // All but the last key is set at once: headless, a list of
        // completions that closes takes the dialog's activation with it.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        name->setFocus();
        name->setText(c.typed.chopped(1));
        QTest::keyClicks(name, c.typed.right(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 5000)) << c.typed.toStdString();
        EXPECT_EQ(completer->completionCount(), 1) << c.typed.toStdString();
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        EXPECT_EQ(name->text().toStdString(), c.completed.toStdString());
        EXPECT_TRUE(dialog.openButton()->isEnabled()) << c.typed.toStdString();
    }
}

// Return while the list of completions is open but nothing in it is picked
// does what Return in the box does: a folder typed is entered at once, not
// after a second Return.
TEST_F(PictureDialogTest, ReturnWithTheCompletionsOpenEntersTheFolderTyped)
{
    ASSERT_NO_FATAL_FAILURE(makeAlbum());
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    ASSERT_NO_FATAL_FAILURE(showWithJpegs(dialog));
    QLineEdit* name = dialog.nameBox();
    QCompleter* completer = name->completer();
    name->setFocus();
    // The folder's entries are read while a name in it is typed; rubbed out,
    // the list holds them all.
    name->setText(dir.filePath("album/"));
    QTest::keyClicks(name, QStringLiteral("p"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 5000));
    QTest::keyClick(completer->popup(), Qt::Key_Backspace);
    ASSERT_EQ(name->text(), dir.filePath("album/"));
    ASSERT_TRUE(completer->popup()->isVisible());
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_FALSE(completer->popup()->isVisible());
    EXPECT_EQ(dialog.directory().path(), dir.filePath("album"));
    EXPECT_TRUE(dialog.isVisible());
}

// The real dialogs show the picker the program installs; without one,
// nothing can be chosen.
TEST_F(PictureDialogTest, TheRealDialogsShowTheInstalledPicker)
{
    const std::unique_ptr<platform::Dialogs> dialogs = platform::makeQtDialogs();
    platform::setPicturePicker(edit::pickPicture);
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<edit::PictureDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr)
            return;
        player.stop();
        shown->setDirectory(dir.path());
        QTest::keyClicks(shown->nameBox(), QStringLiteral("b.jpg"));
        QTest::keyClick(shown->nameBox(), Qt::Key_Return);
    });
    player.start(10);
    const platform::PictureChoice choice = dialogs->openPicture(nullptr, kFilter, QSize(100, 100), {});
    EXPECT_EQ(choice.path, dir.filePath("b.jpg"));
    // The frame it opens with, whether or not its preview was shown by then.
    EXPECT_EQ(framing::clamped(choice.frame, QSize(900, 600), 100), (framing::Frame{{150, 0}, 600}));

    platform::setPicturePicker({});
    EXPECT_TRUE(dialogs->openPicture(nullptr, kFilter, QSize(100, 100), {}).path.isEmpty());
}

// A reader hears a picture's facts, and the pieces warning, as its preview
// comes and after a frame button; not at each step of the frame.
TEST_F(PictureDialogTest, AReaderHearsTheFactsAsThePreviewComesAndAfterTheFrameButtons)
{
    QImage plain(900, 700, QImage::Format_RGB32);
    plain.fill(qRgb(70, 130, 225));
    writeBytes(dir.filePath("plain.bmp"), bmpBytes(plain));
    QStringList said;
    platform::setAnnouncementListener([&](QAccessibleEvent* e) {
        if (e->type() == QAccessible::ObjectShow)
            said << e->accessibleInterface()->text(QAccessible::Name);
    });
    edit::PictureDialog dialog(nullptr, kFilter, kStagePicture);
    dialog.setDirectory(dir.path());
    dialog.show();
    ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath("b.jpg")));
    EXPECT_EQ(said, QStringList{QStringLiteral("900 × 600 ドット。枠の中（150, 0 から 600×600）が 324×324 に縮小されて使われます")});

    said.clear();
    dialog.preview()->setFocus();
    QTest::keyClick(dialog.preview(), Qt::Key_Down);
    EXPECT_EQ(said, QStringList{});
    QPushButton* topLeft = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("左上に戻す(&R)"))
            topLeft = b;
    ASSERT_NE(topLeft, nullptr);
    QTest::mouseClick(topLeft, Qt::LeftButton);
    EXPECT_EQ(said, QStringList{QStringLiteral("900 × 600 ドット。枠の中（左上の 324×324）が使われます")});

    said.clear();
    ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath("plain.bmp")));
    ASSERT_TRUE(dialog.hint()->isVisible());
    EXPECT_EQ(said, QStringList{QStringLiteral("900 × 700 ドット。枠の中（100, 0 から 700×700）が 324×324 に縮小されて使われます。")
                                + dialog.hint()->text()});

    said.clear();
    ASSERT_NO_FATAL_FAILURE(select(dialog, dir.filePath("e.jpg")));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.front().startsWith(QStringLiteral("表示できません。"))) << said.front().toStdString();
    platform::setAnnouncementListener({});
}
