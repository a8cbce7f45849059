#include "main/TN_FrmMain1.h"

#include "app/SaveFile.h"
#include "board/Geometry.h"
#include "platform/Guard.h"

#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kScoreGrey(64, 64, 66);
const QColor kStageLavender(165, 155, 229);
const QColor kGaugeFill(87, 87, 123);
// Half-width digits and letters, so the clock and the results fit their labels.
const QString kDigitFont = QStringLiteral("IPAGothic");

} // namespace

void TN_FrmMain1::FormCreate()
{
    // 1. Black window and the game's own cursor.
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::black);
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    setCursor(QCursor(QPixmap(QStringLiteral(":/res/cursor1.png")), 0, 0));

    // 2. The save file. A failed read is reported and the game goes on with
    // the zero values, so the next confirmed quit writes a complete file.
    platform::guard([this] { readSaveFile(); });

    // 3.
    client->setFixedSize(640, 480);
    adjustSize();
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // 4.
    N_ImaFace1->place(5, 250, 130, 130);
    N_ImaFace1->setStretch(true);
    N_ImaFace2->place(505, 250, 130, 130);
    N_ImaFace2->setStretch(true);
    N_ImaCast1->place(60, 130, 60, 45);
    N_ImaCast2.setSize(120, 90);

    loadPictures(); // 5. Raises on a missing picture: the steps below are skipped.

    // 6. The resting face.
    N_ImaCast1->picture().copyFrom(0, 0, N_ImaCast2, 60, 45, 60, 45);
    N_ImaCast1->repaintNow();

    // 7.
    N_ImaMessage2->place(158, 88, 75, 249);
    N_ImaMessage2->picture().setSize(75, 249);
    N_ImaLife1->place(20, 449, 600, 12);
    N_ImaLife3.setBrushColor(kGaugeFill);
    N_ImaLife3.fillRect(0, 0, 1, 12);
    N_ImaLife3.setSize(1, 12);

    placeControls(); // 8.

    // 9.
    N_FlgSelect1 = 0;
    N_LabScore1->setText(QString::number(N_IntHighScore1));
    N_LabScore8->setText(QStringLiteral("0"));

    // 10.
    N_ImaFace1->load(QStringLiteral("001.bmp"));
    N_ImaFace2->load(QStringLiteral("005.bmp"));
    N_ImaWork3.load(QStringLiteral("001.bmp"));
    N_ImaWork7.load(QStringLiteral("005.bmp"));
    N_ImaWork10.load(QStringLiteral("009.bmp"));

    BuildBoard(); // 11.
}

void TN_FrmMain1::readSaveFile()
{
    const SaveData data = readSaveData(QStringLiteral("SeveData.wqr"));
    N_IntHighScore1 = data.highScore;
    N_FlgFullScreen1 = data.fullScreen;
    for (int s = 0; s < 4; ++s)
        CheckBox[s]->setChecked(data.options[s] != 0);
}

void TN_FrmMain1::loadPictures()
{
    N_ImaWork2.load(QStringLiteral("Window1.bmp"));
    N_ImaMessage2->load(QStringLiteral("StageClear.jpg"));
    N_ImaMain2->load(QStringLiteral("Window2.jpg"));
    N_ImaMain3->load(QStringLiteral("Window3.jpg"));
    N_ImaMain4->load(QStringLiteral("Window4.jpg"));
    N_ImaMessage1->load(QStringLiteral("GameOver.bmp"));
    N_ImaCast2.load(QStringLiteral("Face1.bmp"));
}

void TN_FrmMain1::placeControls()
{
    using platform::Label;
    N_ImaMain2->place(0, 0, 640, 480);
    N_ImaMain1->place(board::kLeft, board::kTop, board::kSize, board::kSize);
    for (int i = 0; i < 36; ++i) {
        Image[i]->place(board::kLeft + board::kPitch * (i / 6), board::kTop + board::kPitch * (i % 6), 60, 60);
        Image[i]->setEnabled(false);
    }

    N_LabTimer1->place(285, 20, 72, 48);
    N_LabTimer1->setText(QStringLiteral("000"));
    N_LabTimer1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    N_LabTimer1->setFontPixels(48);
    N_LabTimer1->setFontFamily(kDigitFont);
    N_LabTimer1->setColor(kWhite);

    N_ImaEffect2->place(13, 410, 80, 25);

    for (Label* score : {N_LabScore1, N_LabScore8}) {
        score->setAlignment(Qt::AlignRight | Qt::AlignTop);
        score->setFontPixels(27, true);
        score->setColor(kScoreGrey);
    }
    N_LabScore1->place(456, 10, 177, 44);
    N_LabScore8->place(456, 40, 177, 44);

    N_LabStage1->place(555, 140, 80, 80);
    N_LabStage1->setText(QStringLiteral("1"));
    N_LabStage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    N_LabStage1->setFontPoints(40, true);
    N_LabStage1->setColor(kStageLavender);

    N_LabReset1->place(506, 199, 128, 38);
    N_LabFull1->place(0, 0, 640, 20);

    N_ImaMessage1->setTransparent(true);
    N_ImaMessage1->move(20, 200);
    N_ImaMessage1->hide();
    N_ImaMessage2->hide();

    const struct {
        Label* label;
        int x, y, w, h;
        const char* caption;
        Qt::Alignment align;
    } results[] = {
        {N_LabScore2, 160, 180, 101, 48, "TIME", Qt::AlignLeft},
        {N_LabScore3, 160, 230, 108, 48, "LIFE", Qt::AlignLeft},
        {N_LabScore4, 160, 320, 0, 0, "TOTAL", Qt::AlignLeft},
        {N_LabScore5, 320, 180, 150, 48, "", Qt::AlignRight},
        {N_LabScore6, 320, 230, 150, 52, "", Qt::AlignRight},
        {N_LabScore7, 320, 320, 150, 64, "", Qt::AlignRight},
    };
    for (const auto& r : results) {
        r.label->setFontPixels(48, true);
        r.label->setFontFamily(kDigitFont);
        r.label->setColor(kWhite);
        r.label->setAlignment(r.align | Qt::AlignTop);
        r.label->setText(QString::fromLatin1(r.caption));
        r.label->place(r.x, r.y, r.w, r.h);
        r.label->hide();
    }
    N_LabScore4->autoSize();

    N_ImaMain3->place(0, 0, 640, 480);
    N_ImaMain3->hide();
    N_ImaMain4->place(0, 0, 640, 480);
    N_ImaMain4->hide();

    N_LabNext1->place(417, 86, 106, 34);
    N_LabButton[0]->place(417, 380, 106, 34);
    N_LabButton[0]->setFontPixels(24, true);
    N_LabButton[9]->place(303, 380, 106, 34);
    for (int n = 2; n <= 9; ++n)
        N_LabButton[n - 1]->place(467, 130 + 30 * (n - 2), 38, 20);
    for (int n = 1; n <= 8; ++n)
        Edit[n - 1]->setGeometry(175, 130 + 30 * (n - 1), 280, 20);
    for (int n = 9; n <= 12; ++n)
        Edit[n - 1]->setGeometry(175, 130 + 60 * (n - 9), 280, 20);
    for (int s = 0; s < 4; ++s)
        CheckBox[s]->setGeometry(180, 163 + 60 * s, 13, 13);
    N_LabNext1->hide();
    for (auto* b : N_LabButton)
        b->hide();
    for (auto* e : Edit)
        e->hide();
    for (auto* box : CheckBox)
        box->hide();
}
