/*
 * Checks which folder the picture dialog starts in, how its last folder and filter are kept
 * between dialogs and runs, and what its list of places offers. The fixture builds a temporary
 * tree of four folders and puts a settings file of its own beside them, so the player's settings
 * stay out of the tests. Two stores are in play: the in-process memory, which SetUp clears, and
 * the settings file, which a test rereads by installing a fresh settings object over it.
 */
#include "edit/PickerPlaces.h"
#include "edit/PictureDialog.h"
#include "platform/system/Settings.h"
#include "tests/support/PictureFiles.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Labels and patterns alternate between the bars, so the type box has three entries: 0 for all
// pictures, 1 for bitmaps, 2 for PNG. The tests below choose index 2, the last valid one.
const QString kFilter = QStringLiteral("すべての画像|*.bmp;*.jpg;*.png|ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|PNG (*.png)|*.png");

class PickerPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        startRun();
        // This memory is shared by the whole process: without the reset, a dialog closed in one
        // test would decide where the next test's dialog opens.
        edit::pickerMemory() = {};
        for (const char* folder : {"album", "last", "pictures", "home"})
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        // Four bytes, as the hex escape ends at P, which is no hex digit. They only begin a PNG
        // signature: the file has to exist, not to decode.
        writeBytes(path("album/photo.png"), QByteArray("\x89PNG"));
    }
    // Runs before the member dir is destroyed, so the settings object tied to a file in that
    // folder is replaced while the folder still exists.
    void TearDown() override { platform::installPlayerSettings(std::make_unique<platform::Settings>()); }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString settingsFile() const { return path("settings.ini"); }
    // The settings as a new run of the game reads them.
    void startRun() { platform::installPlayerSettings(std::make_unique<platform::Settings>(settingsFile())); }

    QTemporaryDir dir;
};

} // namespace

// The candidates are tried in order: the named file's folder, the last folder, Pictures, home. A
// missing file still counts if its folder exists, but a box naming a folder is passed over, so
// "album" gives "last" and not album or its parent.
TEST_F(PickerPlaces, TheFirstFolder)
{
    const struct {
        const char* what;
        QString named;
        QString last;
        QString pictures;
        QString expected;
    } cases[] = {
        {"the box names a photo", path("album/photo.png"), path("last"), path("pictures"), path("album")},
        {"the box names a missing file", path("album/gone.png"), path("last"), path("pictures"), path("album")},
        {"the box names a file in a missing folder", path("gone/photo.png"), path("last"), path("pictures"), path("last")},
        {"the box names a folder", path("album"), path("last"), path("pictures"), path("last")},
        {"the box is empty", "", path("last"), path("pictures"), path("last")},
        {"no last folder", "", "", path("pictures"), path("pictures")},
        {"the last folder is gone", path("gone/photo.png"), path("gone"), path("pictures"), path("pictures")},
        {"no Pictures folder", "", "", "", path("home")},
        {"a Pictures folder that is gone", "", path("gone"), path("gone2"), path("home")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit::firstFolder(c.named, c.last, c.pictures, path("home")), c.expected) << c.what;
}

// Saved, the memory reads back in a later run, whatever else the settings
// keep; a broken value reads as none.
TEST_F(PickerPlaces, TheMemoryOutlivesTheRun)
{
    edit::savePickerMemory({path("album"), 2});
    // The window's and the sound's choices share the file and keep the picker's.
    platform::playerSettings().set(QStringLiteral("sound/music"), false);
    startRun();
    const edit::PickerMemory read = edit::loadPickerMemory();
    EXPECT_EQ(read.lastFolder, path("album"));
    EXPECT_EQ(read.lastFilter, 2);
    {
        // The inner scope matters: QSettings writes its changes out when destroyed, so the broken
        // value is on disk before the next startRun.
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue("picker/lastFilter", "many");
    }
    startRun();
    EXPECT_EQ(edit::loadPickerMemory().lastFilter, 0);
    EXPECT_EQ(edit::loadPickerMemory().lastFolder, path("album"));
}

// A dialog left in a folder with a filter chosen hands both to the next one,
// and to the settings file; a box naming a photo starts the next in its folder.
TEST_F(PickerPlaces, TheDialogRemembersItsFolderAndFilter)
{
    {
        edit::PictureDialog dialog(nullptr, kFilter, QSize(324, 324));
        EXPECT_EQ(dialog.typeBox()->currentIndex(), 0);
        dialog.setDirectory(path("last"));
        dialog.typeBox()->setCurrentIndex(2);
        // Cancelling is enough to store the folder and filter; no file has to be opened.
        dialog.reject();
    }
    EXPECT_EQ(edit::loadPickerMemory().lastFolder, path("last"));
    EXPECT_EQ(edit::loadPickerMemory().lastFilter, 2);
    {
        edit::PictureDialog dialog(nullptr, kFilter, QSize(324, 324), path("gone/photo.png"));
        EXPECT_EQ(dialog.directory().path(), path("last"));
        EXPECT_EQ(dialog.typeBox()->currentIndex(), 2);
    }
    edit::PictureDialog dialog(nullptr, kFilter, QSize(324, 324), path("album/photo.png"));
    EXPECT_EQ(dialog.directory().path(), path("album"));
}

// The places beside the files: home first; a click on one opens it. The
// type column names a folder in Japanese.
TEST_F(PickerPlaces, APlaceClickedOpensItAndTheTypesAreJapanese)
{
    const QList<edit::Place> places = edit::pickerPlaces();
    ASSERT_FALSE(places.isEmpty());
    EXPECT_EQ(places.front().path, QDir::homePath());
    EXPECT_EQ(places.front().name, QStringLiteral("ホーム"));
    for (const edit::Place& place : places)
        EXPECT_TRUE(QFileInfo(place.path).isDir()) << place.path.toStdString();

    edit::PictureDialog dialog(nullptr, kFilter, QSize(324, 324));
    // Moves away from the starting folder, which with nothing remembered may already be home, so
    // that the click has something to change.
    dialog.setDirectory(dir.path());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* list = dialog.places();
    ASSERT_EQ(list->count(), places.size());
    const QRect home = list->visualItemRect(list->item(0));
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, home.center());
    EXPECT_EQ(dialog.directory().path(), QDir::homePath());

    dialog.setDirectory(dir.path());
    const QAbstractItemModel* model = dialog.list()->model();
    // The list fills in the background; four rows are the fixture's folders, since a settings file
    // there matches no picture pattern.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(dialog.list()->rootIndex()) == 4; }, 5000));
    const QModelIndex album = model->index(0, 2, dialog.list()->rootIndex());
    EXPECT_EQ(album.data().toString(), QStringLiteral("フォルダ"));
}
