#include "main/AccessibleNames.h"

#include "main/TN_FrmMain1.h"
#include "platform/accessibility/Accessibility.h"
#include "rules/BoardGeometry.h"
#include "rules/RoundClock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

// The words drawn on each button's picture.
const char* const kGiveUp = QT_TRANSLATE_NOOP("AccessibleNames", "ギブアップ");
const char* const kWrite = QT_TRANSLATE_NOOP("AccessibleNames", "書き込み");
const char* const kCancel = QT_TRANSLATE_NOOP("AccessibleNames", "キャンセル");
const char* const kBrowse = QT_TRANSLATE_NOOP("AccessibleNames", "参照");

QString buttonName(const char* words) { return QCoreApplication::translate("AccessibleNames", words); }

// The row each picker fills: pickers 2, 4, 6 and 8 fill the reveal picture on page 2.
QString pickerRow(int n)
{
    const int stage = (n - 2) / 2 + 1;
    if (n % 2 == 0)
        return QCoreApplication::translate("AccessibleNames", "ステージ%1 メインの絵（2ページ目ではクリア画像）")
            .arg(stage);
    return QCoreApplication::translate("AccessibleNames", "ステージ%1 もう一枚の絵").arg(stage);
}

// A file box: the stage picture it replaces.
QString boxName(int box)
{
    if (box > 8)
        return QCoreApplication::translate("AccessibleNames", "ステージ%1 クリア画像のファイル").arg(box - 8);
    const int stage = (box - 1) / 2 + 1;
    return box % 2 == 1
        ? QCoreApplication::translate("AccessibleNames", "ステージ%1 メインの絵のファイル").arg(stage)
        : QCoreApplication::translate("AccessibleNames", "ステージ%1 もう一枚の絵のファイル").arg(stage);
}

// A board cell: its row and column (from 1) and whether the piece on it is its own.
QString cellDescription(int row, int column, bool home)
{
    return QCoreApplication::translate("AccessibleNames", "%1行 %2列 %3")
        .arg(row + 1)
        .arg(column + 1)
        .arg(home ? QCoreApplication::translate("AccessibleNames", "正しい位置")
                  : QCoreApplication::translate("AccessibleNames", "違う位置"));
}

// The clock ticks every 400 ms: a reader hears it every 10 s and where the
// round's alarms start, and reads it whenever asked.
constexpr int kTicksIn10s = 25;

bool clockWorthTelling(const QString& shown)
{
    bool number = false;
    const int time = shown.toInt(&number);
    const board::ClockEvents due = board::clockTick(time, false);
    return !number || time % kTicksIn10s == 0 || due.warningMusic || due.danger;
}

// The gauge is heard at its marks, every 20 s.
constexpr int kGaugeMark = 100;

constexpr int kSide = 6; // cells along each side of the board

// Board cell i (numbered down the columns) as the table counts it, in rows.
int tableIndex(int cell) { return cell % kSide * kSide + cell / kSide; }

bool boardInPlay(const TN_FrmMain1& w)
{
    return w.phase() == board::Phase::Playing || w.phase() == board::Phase::Paused;
}

// What the board shows as a whole, in the words drawn over it.
QString boardStatus(const TN_FrmMain1& w)
{
    switch (w.phase()) {
    case board::Phase::Waiting:
        return w.N_ImaMessage1->isHidden() ? QString()
                                           : QCoreApplication::translate("AccessibleNames", "ゲームオーバー");
    case board::Phase::Shuffling:
        return {};
    case board::Phase::Playing: {
        int home = 0;
        for (int i = 0; i < board::kCells; ++i)
            home += w.N_TblCell1[i] == i + 1 ? 1 : 0;
        return QCoreApplication::translate("AccessibleNames", "%1枚中 %2枚が正しい位置").arg(board::kCells).arg(home);
    }
    case board::Phase::Paused: return QCoreApplication::translate("AccessibleNames", "一時停止中");
    case board::Phase::Cleared: return QCoreApplication::translate("AccessibleNames", "ステージクリア");
    case board::Phase::Results:
        if (w.N_ImaMessage2->isHidden())
            return QCoreApplication::translate("AccessibleNames", "全ステージクリア");
        return QCoreApplication::translate("AccessibleNames", "タイム %1 ライフ %2 トータル %3")
            .arg(w.N_LabScore5->text(), w.N_LabScore6->text(), w.N_LabScore7->text());
    }
    return {};
}

// What the window's readers ask, answered while the window lives: its board
// and gauge can outlive it on the full-screen stage, and read as `none` then.
template <typename Result, typename Read>
auto whileOpen(TN_FrmMain1& w, Result none, Read read)
{
    return [window = QPointer<TN_FrmMain1>(&w), none, read](auto... at) -> Result {
        return window ? read(*window, at...) : none;
    };
}

} // namespace

QString pageSwitchName(int page)
{
    return page == 2 ? QCoreApplication::translate("AccessibleNames", "前のページ")
                     : QCoreApplication::translate("AccessibleNames", "次のページ");
}

void nameControls(TN_FrmMain1& w)
{
    // What a reader can press, the keyboard can too.
    auto exposeAsButton = [](platform::Label* button, const QString& name, const QString& description = {}) {
        button->setFocusableButton(true);
        platform::exposeAsButton(button, name, description);
    };
    exposeAsButton(w.N_LabReset1, buttonName(kGiveUp));
    exposeAsButton(w.N_LabButton[0], buttonName(kWrite));
    exposeAsButton(w.N_LabButton[9], buttonName(kCancel));
    exposeAsButton(w.N_LabNext1, pageSwitchName(1));
    for (int n = 2; n <= 9; ++n)
        exposeAsButton(w.N_LabButton[n - 1], buttonName(kBrowse), pickerRow(n));

    for (int n = 1; n <= 12; ++n)
        w.Edit[n - 1]->setAccessibleName(boxName(n));
    for (int s = 1; s <= 4; ++s)
        w.CheckBox[s - 1]->setAccessibleName(
            QCoreApplication::translate("AccessibleNames", "ステージ%1 クリア時にクリア画像を出す").arg(s));

    platform::exposeAsValue(w.N_LabTimer1, QCoreApplication::translate("AccessibleNames", "残り時間"),
                            clockWorthTelling);
    platform::exposeAsValue(w.N_LabScore8, QCoreApplication::translate("AccessibleNames", "スコア"));
    platform::exposeAsValue(w.N_LabScore1, QCoreApplication::translate("AccessibleNames", "ハイスコア"));
    platform::exposeAsValue(w.N_LabStage1, QCoreApplication::translate("AccessibleNames", "ステージ"));

    // The board's table stands for the click targets over it; the strip that
    // brings the menu back in full screen only watches the pointer.
    for (platform::PictureBox* target : w.Image)
        platform::hideFromReaders(target);
    platform::hideFromReaders(w.N_LabFull1);
    platform::exposeAsGauge(w.N_ImaLife1, QCoreApplication::translate("AccessibleNames", "ライフ"),
                            {0, board::kFullGauge, whileOpen(w, 0, [](TN_FrmMain1& w) { return w.N_IntGauge1; }),
                             [](int gauge) { return gauge % kGaugeMark == 0; }});
    platform::exposeAsPicture(w.N_ImaMessage1, QCoreApplication::translate("AccessibleNames", "ゲームオーバー"));
    platform::exposeAsPicture(w.N_ImaMessage2, QCoreApplication::translate("AccessibleNames", "ステージクリア"));

    // Cells are numbered down each column: cell i is at column i / 6, row i % 6.
    platform::TableReading reading;
    reading.describe = whileOpen(w, QString(), [](TN_FrmMain1& w, int row, int column) {
        const int cell = column * kSide + row;
        return cellDescription(row, column, w.N_TblCell1[cell] == cell + 1);
    });
    reading.focused = whileOpen(w, -1, [](TN_FrmMain1& w) { return boardInPlay(w) ? tableIndex(w.N_IntKeyCell1) : -1; });
    reading.selected = whileOpen(w, -1, [](TN_FrmMain1& w) {
        return boardInPlay(w) && w.N_FlgSelect1 == 1 ? tableIndex(w.N_IntSelCell1) : -1;
    });
    reading.status = whileOpen(w, QString(), boardStatus);
    reading.settling = whileOpen(w, false, [](TN_FrmMain1& w) { return w.shuffling(); });
    platform::exposeAsTable(w.N_ImaMain1, QCoreApplication::translate("AccessibleNames", "パズルの盤面"), kSide, kSide,
                            std::move(reading));
}
