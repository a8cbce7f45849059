#include "main/AccessibleNames.h"

#include "main/TN_FrmMain1.h"
#include "platform/accessibility/Accessibility.h"
#include "rules/BoardGeometry.h"
#include "rules/RoundClock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <memory>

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

constexpr int kSide = 6; // cells along each side of the board

// A place on the board as the player sees it, from the top left, from 1.
QString place(int row, int column) { return QCoreApplication::translate("AccessibleNames", "%1行 %2列").arg(row + 1).arg(column + 1); }

// Board cell i (numbered down the columns) as the table counts it, in rows,
// and back.
int tableIndex(int cell) { return cell % kSide * kSide + cell / kSide; }
int boardCell(int index) { return index % kSide * kSide + index / kSide; }

// A board cell: where it is, then where the piece on it belongs.
QString cellName(const TN_FrmMain1& w, int row, int column)
{
    const int piece = w.N_TblCell1[column * kSide + row] - 1;
    if (piece == column * kSide + row)
        return QCoreApplication::translate("AccessibleNames", "%1行 %2列：正しい位置").arg(row + 1).arg(column + 1);
    return QCoreApplication::translate("AccessibleNames", "%1行 %2列：%3行 %4列のピース")
        .arg(QString::number(row + 1), QString::number(column + 1), QString::number(piece % kSide + 1),
             QString::number(piece / kSide + 1));
}

QString cellNameAt(const TN_FrmMain1& w, int index) { return cellName(w, index / kSide, index % kSide); }

// The clock ticks every 400 ms. Between the gauge's marks, which speak the
// clock with the picture switch every 20 s, it speaks itself, and where the
// warning sounds.
constexpr int kTicksIn10s = 25;

QString clockWords(const TN_FrmMain1& w, const QString& shown)
{
    bool number = false;
    const int time = shown.toInt(&number);
    if (!number || w.phase() != board::Phase::Playing)
        return {};
    const board::ClockEvents due = board::clockTick(time, false);
    if (time % (2 * kTicksIn10s) == kTicksIn10s || due.warningMusic)
        return QCoreApplication::translate("AccessibleNames", "残り時間 %1").arg(time);
    return {};
}

bool boardInPlay(const TN_FrmMain1& w)
{
    return w.phase() == board::Phase::Playing || w.phase() == board::Phase::Paused;
}

int piecesHome(const TN_FrmMain1& w)
{
    int home = 0;
    for (int i = 0; i < board::kCells; ++i)
        home += w.N_TblCell1[i] == i + 1 ? 1 : 0;
    return home;
}

// What the board shows as a whole, in the words drawn over it.
QString boardStatus(const TN_FrmMain1& w)
{
    switch (w.phase()) {
    case board::Phase::Waiting:
        return w.N_ImaMessage1->isHidden() ? QCoreApplication::translate("AccessibleNames", "ステージ%1 Returnキーで開始").arg(w.stageNumber())
                                           : QCoreApplication::translate("AccessibleNames", "ゲームオーバー");
    case board::Phase::Shuffling:
        return {};
    case board::Phase::Playing:
        return (w.N_FlgAltPicture1 == 0 ? QCoreApplication::translate("AccessibleNames", "%1枚中 %2枚が正しい位置") : QCoreApplication::translate("AccessibleNames", "%1枚中 %2枚が正しい位置 もう一枚の絵"))
            .arg(board::kCells)
            .arg(piecesHome(w));
    case board::Phase::Paused: return QCoreApplication::translate("AccessibleNames", "一時停止中");
    case board::Phase::Cleared: return QCoreApplication::translate("AccessibleNames", "ステージクリア");
    case board::Phase::Results:
        if (w.N_ImaMessage2->isHidden())
            return QCoreApplication::translate("AccessibleNames", "Congratulations! 全ステージクリア");
        return QCoreApplication::translate("AccessibleNames", "タイム %1 ライフ %2 トータル %3")
            .arg(w.N_LabScore5->text(), w.N_LabScore6->text(), w.N_LabScore7->text());
    }
    return {};
}

// What the board last told, to word the next change.
struct Told {
    board::Phase phase = board::Phase::Waiting;
    int highScore = 0;
    uint8_t altPicture = 0;
};

QString sentences(const QStringList& parts) { return parts.join(QCoreApplication::translate("AccessibleNames", "。")); }

// A change of the board in words: one utterance for each moment of the round.
QString boardWords(const TN_FrmMain1& w, Told& told, const platform::TableChange& change)
{
    const Told before = told;
    told = {w.phase(), w.N_IntHighScore1, w.N_FlgAltPicture1};
    switch (w.phase()) {
    case board::Phase::Shuffling:
        return {};
    case board::Phase::Playing:
        if (change.afterRun)
            return sentences({QCoreApplication::translate("AccessibleNames", "シャッフル終了"), boardStatus(w)});
        if (before.phase == board::Phase::Paused)
            return sentences({QCoreApplication::translate("AccessibleNames", "再開"), boardStatus(w)});
        if (before.altPicture != w.N_FlgAltPicture1) {
            QStringList words;
            if (board::gaugeTick(w.N_IntGauge1).danger)
                words << QStringLiteral("DANGER");
            words << QCoreApplication::translate("AccessibleNames", "絵が切り替わった") << QCoreApplication::translate("AccessibleNames", "ライフ %1 残り時間 %2").arg(w.N_IntGauge1).arg(w.N_IntTime1);
            return sentences(words);
        }
        if (change.wasSelected >= 0 && change.nowSelected < 0 && !change.cells.empty()) {
            int other = change.wasSelected;
            for (int cell : change.cells)
                if (cell != change.wasSelected)
                    other = cell;
            QStringList words{QCoreApplication::translate("AccessibleNames", "%1と%2を入れ替え")
                                  .arg(place(change.wasSelected / kSide, change.wasSelected % kSide),
                                       place(other / kSide, other % kSide))};
            for (int cell : {change.wasSelected, other})
                if (w.N_TblCell1[boardCell(cell)] == boardCell(cell) + 1)
                    words << QCoreApplication::translate("AccessibleNames", "%1 正しい位置").arg(place(cell / kSide, cell % kSide));
            words << boardStatus(w);
            return sentences(words);
        }
        if (change.nowSelected >= 0 && change.wasSelected < 0)
            return QCoreApplication::translate("AccessibleNames", "選択 %1").arg(cellNameAt(w, change.nowSelected));
        if (change.wasSelected >= 0 && change.nowSelected < 0)
            return QCoreApplication::translate("AccessibleNames", "選択を解除 %1").arg(place(change.wasSelected / kSide, change.wasSelected % kSide));
        return {};
    case board::Phase::Results:
        if (!change.statusChanged)
            return {};
        if (w.N_IntHighScore1 > before.highScore)
            return sentences({boardStatus(w), QCoreApplication::translate("AccessibleNames", "ハイスコア更新 %1").arg(w.N_IntHighScore1)});
        return boardStatus(w);
    case board::Phase::Waiting:
    case board::Phase::Paused:
    case board::Phase::Cleared:
        return change.statusChanged ? boardStatus(w) : QString();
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

void describeFrame(QLineEdit* box, const framing::Frame& frame)
{
    box->setAccessibleDescription(frame == framing::Frame{}
                                      ? QString()
                                      : QCoreApplication::translate("AccessibleNames", "使う部分：%1, %2 から %3×%3")
                                            .arg(frame.origin.x())
                                            .arg(frame.origin.y())
                                            .arg(frame.side));
}

void nameControls(TN_FrmMain1& w)
{
    platform::giveVoice(&w);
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
                            whileOpen(w, QString(), clockWords));
    platform::exposeAsValue(w.N_LabScore8, QCoreApplication::translate("AccessibleNames", "スコア"));
    platform::exposeAsValue(w.N_LabScore1, QCoreApplication::translate("AccessibleNames", "ハイスコア"));
    platform::exposeAsValue(w.N_LabStage1, QCoreApplication::translate("AccessibleNames", "ステージ"));

    // The board's table stands for the click targets over it; the strip that
    // brings the menu back in full screen only watches the pointer.
    for (platform::PictureBox* target : w.Image)
        platform::hideFromReaders(target);
    platform::hideFromReaders(w.N_LabFull1);
    platform::exposeAsGauge(w.N_ImaLife1, QCoreApplication::translate("AccessibleNames", "ライフ"),
                            {0, board::kFullGauge, whileOpen(w, 0, [](TN_FrmMain1& w) { return w.N_IntGauge1; })});
    platform::exposeAsPicture(w.N_ImaMessage1, QCoreApplication::translate("AccessibleNames", "ゲームオーバー"));
    platform::exposeAsPicture(w.N_ImaMessage2, QCoreApplication::translate("AccessibleNames", "ステージクリア"));

    // Cells are numbered down each column: cell i is at column i / 6, row i % 6.
    platform::TableReading reading;
    reading.describe = whileOpen(w, QString(), cellName);
    reading.focused = whileOpen(w, -1, [](TN_FrmMain1& w) { return boardInPlay(w) ? tableIndex(w.N_IntKeyCell1) : -1; });
    reading.selected = whileOpen(w, -1, [](TN_FrmMain1& w) {
        return boardInPlay(w) && w.N_FlgSelect1 == 1 ? tableIndex(w.N_IntSelCell1) : -1;
    });
    reading.status = whileOpen(w, QString(), boardStatus);
    reading.settling = whileOpen(w, false, [](TN_FrmMain1& w) { return w.shuffling(); });
    reading.tell = whileOpen(w, QString(), [told = std::make_shared<Told>()](TN_FrmMain1& w, const platform::TableChange& change) {
        return boardWords(w, *told, change);
    });
    platform::exposeAsTable(w.N_ImaMain1, QCoreApplication::translate("AccessibleNames", "パズルの盤面"), kSide, kSide,
                            std::move(reading));
}
