#include "main/TN_FrmMain1.h"

#include "console/Door.h"
#include "edit/EditFocus.h"
#include "main/AccessibleNames.h"
#include "platform/widgets/Dialogs.h"
#include "rules/BoardGeometry.h"
#include "rules/EditRows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <vector>

using edit::kEditRows;

namespace {

// The filter of `OpenPictureDialog1`: every picture the game reads first,
// then each kind, bitmaps and JPEG files as they always were.
const char* const kPictureFilter = QT_TRANSLATE_NOOP(
    "TN_FrmMain1",
    "すべての画像|*.bmp;*.jpg;*.jpeg;*.png;*.webp;*.heic;*.heif;*.avif|ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|"
    "JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|WebP (*.webp)|*.webp|HEIC/HEIF (*.heic;*.heif)|*.heic;*.heif|"
    "AVIF (*.avif)|*.avif");

// Each box with its picker beside it, down the page; then the check boxes,
// the page switch, write and cancel.
std::vector<QWidget*> tabOrder(const TN_FrmMain1& w, int page)
{
    std::vector<QWidget*> order;
    for (const auto& row : kEditRows)
        if (row.page == page)
            order.insert(order.end(), {w.Edit[row.box - 1], w.N_LabButton[row.picker - 1]});
    if (page == 2)
        order.insert(order.end(), w.CheckBox.begin(), w.CheckBox.end());
    order.insert(order.end(), {w.N_LabNext1, w.N_LabButton[0], w.N_LabButton[9]});
    return order;
}

} // namespace

// By default every box names the file it will overwrite.
void TN_FrmMain1::FormShow()
{
    for (const auto& row : kEditRows)
        Edit[row.box - 1]->setText(console::dataPath(QLatin1String(row.target)));
}

void TN_FrmMain1::N_MenEdit1Click()
{
    if (board::inRound(phase())) {
        platform::dialogs().message(this, QCoreApplication::translate("TN_FrmMain1", "ゲーム中は変更できません。"));
        return;
    }
    N_TimFace1->setEnabled(false);
    showEditPage(1);
    // Taken afresh at every entry, so a cancel restores the states of this moment.
    const std::array<uint8_t*, 4> flags = optionFlags();
    for (int s = 0; s < 4; ++s)
        *flags[s] = CheckBox[s]->isChecked() ? 1 : 0;
}

// The page shown is known only from the first box: page 1 while it is visible.
int TN_FrmMain1::editPage() const { return Edit[0]->isHidden() ? 2 : 1; }

void TN_FrmMain1::N_LabNext1Click() { showEditPage(editPage() == 1 ? 2 : 1); }

// `N_LabButton2Click` .. `N_LabButton9Click`: the pickers fill the box of their
// row on the page shown when the dialog closes.
void TN_FrmMain1::N_LabButtonClick(int n)
{
    // The picker's row on the page shown; a picker that page 2 hides has only its page-1 row.
    auto rowShown = [&] {
        const edit::EditRow* chosen = nullptr;
        for (const auto& row : kEditRows)
            if (row.picker == n && (chosen == nullptr || row.page == editPage()))
                chosen = &row;
        return chosen;
    };
    const edit::EditRow* before = rowShown();
    const platform::PictureChoice choice = platform::dialogs().openPicture(
        this, QCoreApplication::translate("TN_FrmMain1", kPictureFilter), QSize(board::kSize, board::kSize),
        before ? Edit[before->box - 1]->text() : QString());
    if (choice.path.isEmpty())
        return;
    const edit::EditRow* chosen = rowShown();
    if (chosen != nullptr) {
        Edit[chosen->box - 1]->setText(choice.path);
        editFrames_[chosen->box - 1] = choice.frame;
        describeFrame(Edit[chosen->box - 1], choice.frame);
    }
}

// Cancel: the check boxes return to their states at entry; the texts stay,
// their frames do not.
void TN_FrmMain1::N_LabButton10Click()
{
    N_TimFace1->setEnabled(true);
    editFrames_.fill(framing::Frame{});
    for (QLineEdit* box : Edit)
        describeFrame(box, {});
    showEditPage(0);
    const std::array<uint8_t*, 4> flags = optionFlags();
    for (int s = 0; s < 4; ++s)
        CheckBox[s]->setChecked(*flags[s] != 0);
}

// Page 1 or 2 of the edit screen over the game screen, or 0 for none. The
// boxes and pickers of each page follow from the rows.
void TN_FrmMain1::showEditPage(int page)
{
    QWidget* const had = focusWidget();
    const bool open = page != 0;
    auto* keys = findChild<edit::EditFocus*>(QString(), Qt::FindDirectChildrenOnly);
    if (keys == nullptr)
        keys = new edit::EditFocus(this);
    // The keyboard goes back before the controls hide: a hidden control would
    // pass it on to the next one of the window.
    if (!open)
        keys->close();
    N_ImaMain3->setVisible(open);
    N_ImaMain4->setVisible(page == 2);
    for (const auto& row : kEditRows)
        Edit[row.box - 1]->setVisible(row.page == page);
    for (int n = 2; n <= 9; ++n) {
        bool onPage = false;
        for (const auto& row : kEditRows)
            onPage = onPage || (row.picker == n && row.page == page);
        N_LabButton[n - 1]->setVisible(onPage);
    }
    for (QCheckBox* box : CheckBox)
        box->setVisible(page == 2);
    N_LabButton[0]->setVisible(open);
    N_LabButton[9]->setVisible(open);
    N_LabNext1->setVisible(open);
    if (open) {
        N_LabNext1->setAccessibleName(pageSwitchName(page));
        keys->showPage(tabOrder(*this, page), had);
    }
}

std::array<uint8_t*, 4> TN_FrmMain1::optionFlags()
{
    return {&N_FlgOption1, &N_FlgOption2, &N_FlgOption3, &N_FlgOption4};
}
