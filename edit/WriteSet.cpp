#include "main/TN_FrmMain1.h"

#include "console/Door.h"
#include "edit/PictureSetWrite.h"
#include "main/AccessibleNames.h"
#include "platform/accessibility/Announcements.h"
#include "platform/widgets/Dialogs.h"
#include "rules/DataFiles.h"
#include "rules/EditRows.h"

#include <QCoreApplication>
#include <QLineEdit>

// Write: the twelve boxes become the stage pictures, the current stage is
// reloaded from them and the screen closes, keeping the check boxes' states.
// The pictures are read and written off the window's thread, which shows how
// far the write has come and can stop it; a failure or a stop leaves every
// picture as it was and the screen open for the player to correct a box.
void TN_FrmMain1::N_LabButton1Click()
{
    if (setWrite_)
        return;
    if (!platform::dialogs().confirm(
            this, QCoreApplication::translate("TN_FrmMain1", "指定したファイルに上書きされます\nよろしいですか？")))
        return;
    N_TimFace1->setEnabled(true);

    std::vector<edit::PictureRow> rows;
    for (const auto& row : edit::kEditRows)
        rows.push_back({Edit[row.box - 1]->text(), console::dataPath(QLatin1String(row.target)), editFrames_[row.box - 1]});
    setWrite_ = new edit::PictureSetWrite(this, console::dataPath(files::kTemplate), std::move(rows),
                                          [this](const platform::Surface& working) { pictureSetWritten(working); });
}

void TN_FrmMain1::pictureSetWritten(const platform::Surface& working)
{
    N_ImaWork9 = working;
    editFrames_.fill(framing::Frame{});
    for (QLineEdit* box : Edit)
        describeFrame(box, {});
    LoadStagePictures();
    DrawSolvedBoard();
    showEditPage(0);
    N_ImaMessage1->hide();
    // The screen closes without a word on it: a reader is told.
    platform::say(this, QCoreApplication::translate("TN_FrmMain1", "ピクチャーセットを書き込みました"));
}
