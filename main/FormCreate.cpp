#include "main/TN_FrmMain1.h"

#include "platform/core/Guard.h"
#include "rules/BoardGeometry.h"
#include "rules/DataFiles.h"
#include "rules/ResourceFiles.h"
#include "rules/ScreenGeometry.h"

#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QPixmap>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kScoreGrey(64, 64, 66);
const QColor kStageLavender(165, 155, 229);
const QColor kGaugeFill(87, 87, 123);
// The words on the edit screen's light buttons.
const QColor kEditInk(42, 36, 70);
// Digits with a plain zero, narrowed so that the clock's three and the
// results' five fit their labels.
const QString kDigitFont = QStringLiteral("IPAPGothic");
constexpr int kDigitStretch = 80;
// The result headings in the half-width face the stage-clear picture has them in.
const QString kHeadingFont = QStringLiteral("IPAGothic");

} // namespace

void TN_FrmMain1::FormCreate()
{
    // A black window and the game's own cursor.
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::black);
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    setCursor(QCursor(QPixmap(QStringLiteral(":/res/") + files::kCursor), 0, 0));

    // The save file. A failed read is reported and the game goes on with
    // the zero values, so the next confirmed quit writes a complete file.
    platform::guard([this] { readSaveFile(); });

    // The 640×480 scene at the size the player left the window, centred.
    openAtPlayersSize();

    // The previews and the face.
    N_ImaFace1->place(screen::kPreviewMain);
    N_ImaFace1->setStretch(true);
    N_ImaFace2->place(screen::kPreviewAlt);
    N_ImaFace2->setStretch(true);
    N_ImaCast1->place(screen::kFace);
    N_ImaCast2.setSize(120, 90);

    // Raises on a missing picture: the steps below are skipped.
    loadPictures();

    // The resting face.
    N_ImaCast1->picture().copyFrom(0, 0, N_ImaCast2, 60, 45, 60, 45);
    N_ImaCast1->repaintNow();

    // The results panel and the gauge.
    N_ImaMessage2->place(screen::kStageClear);
    N_ImaMessage2->picture().setSize(screen::kStageClear.width(), screen::kStageClear.height());
    N_ImaLife1->place(screen::kGauge);
    N_ImaLife3.setBrushColor(kGaugeFill);
    N_ImaLife3.fillRect(0, 0, 1, 12);
    N_ImaLife3.setSize(1, 12);

    placeControls();

    // Nothing selected; the high score and a zero score shown.
    N_FlgSelect1 = 0;
    N_LabScore1->setText(QString::number(N_IntHighScore1));
    N_LabScore8->setText(QStringLiteral("0"));

    // The first stage's pictures, without the working copies.
    showStagePictures(readStagePictures(1));

    BuildBoard();
}

void TN_FrmMain1::readSaveFile()
{
    const SaveData data = readSave ? readSave(files::kSaveFile) : SaveData{};
    N_IntHighScore1 = data.highScore;
    N_FlgFullScreen1 = data.fullScreen;
    for (int s = 0; s < 4; ++s)
        CheckBox[s]->setChecked(data.options[s] != 0);
}

// A picture shown unscaled in a control of fixed size is read only as far as
// the control shows it, so a player's huge picture in its place costs what the
// game shows. The game-over picture keeps its size (its bottom-left pixel is
// its transparent colour) and the face sheet its cells: both are read whole.
void TN_FrmMain1::loadPictures()
{
    const QSize whole(screen::kWidth, screen::kHeight);
    N_ImaWork2.load(files::kBoardFrame, QSize(board::kSize, board::kSize));
    N_ImaMessage2->load(files::kStageClear, screen::kStageClear.size());
    N_ImaMain2->load(files::kGameScreen, whole);
    N_ImaMain3->load(files::kEditPage1, whole);
    N_ImaMain4->load(files::kEditPage2, whole);
    N_ImaMessage1->load(files::kGameOver);
    N_ImaCast2.load(files::kFaces);
}

void TN_FrmMain1::placeControls()
{
    using platform::Label;
    const QRect whole(0, 0, screen::kWidth, screen::kHeight);
    N_ImaMain2->place(whole);
    N_ImaMain1->place(screen::kBoard);
    for (int i = 0; i < board::kCells; ++i) {
        Image[i]->place(screen::kBoard.x() + board::kPitch * (i / 6), screen::kBoard.y() + board::kPitch * (i % 6),
                        screen::kCellTarget, screen::kCellTarget);
        Image[i]->setEnabled(false);
    }

    N_LabTimer1->place(screen::kClock);
    N_LabTimer1->setText(QStringLiteral("000"));
    N_LabTimer1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    N_LabTimer1->setFontPixels(48);
    N_LabTimer1->setFontFamily(kDigitFont);
    N_LabTimer1->setFontStretch(kDigitStretch);
    N_LabTimer1->setColor(kWhite);

    N_ImaEffect2->place(screen::kDanger);

    for (Label* score : {N_LabScore1, N_LabScore8}) {
        score->setAlignment(Qt::AlignRight | Qt::AlignTop);
        score->setFontPixels(27, true);
        score->setColor(kScoreGrey);
    }
    N_LabScore1->place(screen::kHighScore);
    N_LabScore8->place(screen::kScore);

    N_LabStage1->place(screen::kStage);
    N_LabStage1->setText(QStringLiteral("1"));
    N_LabStage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    N_LabStage1->setFontPoints(40, true);
    N_LabStage1->setColor(kStageLavender);

    N_LabReset1->place(screen::kGiveUp);
    // A picture button's caption colour is that of the words on its picture:
    // its focus frame is drawn in it.
    N_LabReset1->setColor(kWhite);
    N_LabFull1->place(screen::kMenuStrip);

    N_ImaMessage1->setTransparent(true);
    N_ImaMessage1->move(screen::kGameOver);
    N_ImaMessage1->hide();
    N_ImaMessage2->hide();

    const struct {
        Label* label;
        QRect place;
        const char* caption;
        Qt::Alignment align;
    } results[] = {
        {N_LabScore2, screen::kTimeHeading, "TIME", Qt::AlignLeft},
        {N_LabScore3, screen::kLifeHeading, "LIFE", Qt::AlignLeft},
        {N_LabScore4, QRect(screen::kTotalHeading, QSize(0, 0)), "TOTAL", Qt::AlignLeft},
        {N_LabScore5, screen::kTimeBonus, "", Qt::AlignRight},
        {N_LabScore6, screen::kLifeBonus, "", Qt::AlignRight},
        {N_LabScore7, screen::kRoundTotal, "", Qt::AlignRight},
    };
    for (const auto& r : results) {
        r.label->setFontPixels(48, true);
        const bool heading = r.align == Qt::AlignLeft;
        r.label->setFontFamily(heading ? kHeadingFont : kDigitFont);
        if (!heading)
            r.label->setFontStretch(kDigitStretch);
        r.label->setColor(kWhite);
        r.label->setAlignment(r.align | Qt::AlignTop);
        r.label->setText(QString::fromLatin1(r.caption));
        r.label->place(r.place);
        r.label->hide();
    }
    N_LabScore4->autoSize();

    N_ImaMain3->place(whole);
    N_ImaMain3->hide();
    N_ImaMain4->place(whole);
    N_ImaMain4->hide();

    N_LabNext1->place(screen::kPageSwitch);
    N_LabButton[0]->place(screen::kWrite);
    N_LabButton[0]->setFontPixels(24, true);
    N_LabButton[9]->place(screen::kCancel);
    for (int n = 2; n <= 9; ++n)
        N_LabButton[n - 1]->place(screen::browse(n - 2));
    N_LabNext1->setColor(kEditInk);
    for (Label* b : N_LabButton)
        b->setColor(kEditInk);
    N_LabButton[0]->setColor(kWhite); // white words on red
    for (int n = 1; n <= 8; ++n)
        Edit[n - 1]->setGeometry(screen::editBox(n - 1));
    // The second page has one box a stage, on the rows of the first page's main pictures.
    for (int n = 9; n <= 12; ++n)
        Edit[n - 1]->setGeometry(screen::editBox(2 * (n - 9)));
    for (int s = 0; s < 4; ++s)
        CheckBox[s]->setGeometry(screen::checkBox(s));
    N_LabNext1->hide();
    for (auto* b : N_LabButton)
        b->hide();
    for (auto* e : Edit)
        e->hide();
    for (auto* box : CheckBox)
        box->hide();
}
