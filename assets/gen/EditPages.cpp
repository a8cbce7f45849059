// The two pages of the edit mode. The click zones and edit boxes of the
// game lie over these pictures, so every button and legend is drawn at
// exactly their places.

#include "Assets.h"
#include "Paint.h"
#include "rules/ScreenGeometry.h"

#include <QPainterPath>

namespace gen {

namespace {

const QColor kInk(42, 36, 70);
const QColor kStageColours[4] = {QColor(66, 140, 200), QColor(70, 160, 100), QColor(220, 110, 150), QColor(40, 170, 180)};

// Paints shadow, face and caption in that order, inside save and restore so that the caller's pen,
// brush and font survive. The caption colour follows the face: a lightness above 150 takes the
// dark ink, the rest white. The cream (236, 228, 200) has lightness (236 + 200) / 2 = 218 and gets
// ink; the red (210, 80, 90) has 145 and gets white.
void button(QPainter& p, const QRectF& r, const QString& text, const QColor& face, int pixels, bool bold = true)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(r.translated(1.5, 2), 6, 6);
    bevelPanel(p, r, face, r.height() > 24 ? 6 : 4);
    const QFont f = jpFont(pixels, bold);
    p.setPen(face.lightness() > 150 ? kInk : QColor(255, 255, 255));
    p.setFont(f);
    p.drawText(r.adjusted(0, 0, 0, -1), Qt::AlignCenter, text);
    p.restore();
}

// The rim reaches 3 pixels beyond the box on each side while the white covers exactly the box, so
// a control laid over the box leaves the rim visible.
void textBoxWell(QPainter& p, const QRect& box)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 100, 140));
    p.drawRoundedRect(QRectF(box).adjusted(-3, -3, 3, 3), 4, 4);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(box);
    p.restore();
}

// stage counts from 1 here, hence the - 1 below; a value outside 1..4 would read past the colour
// table.
void stageBadge(QPainter& p, const QRectF& r, int stage)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kStageColours[stage - 1]);
    p.drawRoundedRect(r, 5, 5);
    p.setPen(Qt::white);
    p.setFont(jpFont(11, true));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("ステージ %1").arg(stage));
    p.restore();
}

// Paints what both pages share. The page number changes only the subtitle and the caption of the
// page-switch button. Later drawing covers earlier, so the backdrop and the panel must come before
// the texts and buttons.
QImage pageBase(int page)
{
    QImage img = canvas(640, 480);
    shade(img, img.rect(), [](int x, int y, QColor) {
        // Works from the pixel's position alone and ignores the colour already there. The first
        // amount, y / 480, runs from 0 in the top row to 479/480 in the bottom one; the second
        // comes from the noise, so n = 0.65 gives 0.25 * 0.8 = 0.2.
        const double n = fbm(x / 120.0, y / 90.0, 303);
        return mix(mix(QColor(40, 36, 82), QColor(70, 52, 110), y / 480.0), QColor(90, 70, 150), (n - 0.4) * 0.8);
    });
    QPainter p(&img);
    smooth(p);
    // Paper panel.
    const QRectF panel(18, 78, 604, 382);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(panel.translated(3, 4), 12, 12);
    QLinearGradient paper(panel.topLeft(), panel.bottomLeft());
    paper.setColorAt(0, QColor(250, 248, 240));
    paper.setColorAt(1, QColor(232, 226, 214));
    p.setBrush(paper);
    p.setPen(QPen(QColor(200, 170, 100), 2));
    p.drawRoundedRect(panel, 12, 12);

    // Title bar above the panel.
    QLinearGradient gold(0, 20, 0, 60);
    gold.setColorAt(0, QColor(255, 236, 170));
    gold.setColorAt(1, QColor(200, 150, 70));
    outlinedText(p, QPointF(26, 56), QStringLiteral("エディットモード"), jpFont(30, true), gold, QColor(30, 20, 40), 4);
    p.setFont(jpFont(13));
    p.setPen(QColor(220, 212, 250));
    p.drawText(QRectF(300, 32, 320, 24), Qt::AlignRight | Qt::AlignVCenter,
               page == 1 ? QStringLiteral("ページ 1 / 2　メインの絵ともう一枚の絵")
                         : QStringLiteral("ページ 2 / 2　クリア画像"));

    // Column headings.
    p.setPen(QColor(120, 100, 70));
    p.setFont(jpFont(12, true));
    p.drawText(QRectF(34, 100, 130, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ステージと絵"));
    p.drawText(QRectF(175, 100, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("画像ファイル（BMP / JPEG）"));

    // Buttons shared by both pages.
    button(p, screen::kPageSwitch, page == 1 ? QStringLiteral("次のページ ▶") : QStringLiteral("◀ 前のページ"),
           QColor(120, 110, 200), 14);
    button(p, screen::kCancel, QStringLiteral("キャンセル"), QColor(200, 196, 210), 15);
    button(p, screen::kWrite, QStringLiteral("書き込み"), QColor(210, 80, 90), 17);

    p.setPen(QColor(100, 92, 120));
    p.setFont(jpFont(11));
    p.drawText(QRectF(34, 420, 580, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ファイル名を入力するか「参照」で選びます。使う所は「参照」の枠で選べます。"));
    // The 12 in this text is the sum of both pages' boxes, eight on the first and four on the
    // second; it has to follow if the rows change.
    p.drawText(QRectF(34, 436, 580, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("「書き込み」で 12 枚の絵を保存して使います。「キャンセル」では何も変わりません。"));
    return img;
}

} // namespace

// Any page other than 1 gives the second page, here as in pageBase.
QImage editPage(int page)
{
    using namespace screen;
    // The base comes back as a finished image, so a new painter is opened on it and smoothing has
    // to be switched on again.
    QImage img = pageBase(page);
    QPainter p(&img);
    smooth(p);
    if (page == 1) {
        for (int row = 0; row < 8; ++row) {
            // Two rows belong to each stage: rows 0 and 1 give stage 1, rows 6 and 7 give stage 4.
            // The even row is the main picture, the odd one the alternate.
            const int stage = row / 2 + 1;
            const QRect box = editBox(row);
            // The tint and the badge are drawn once per stage, on its even row and ahead of that
            // row's label, box and button, so that the tint lies beneath them.
            if (row % 2 == 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(kStageColours[stage - 1].red(), kStageColours[stage - 1].green(),
                                  kStageColours[stage - 1].blue(), 34));
                p.drawRoundedRect(QRectF(26, box.top() - 5, 490, 58), 6, 6);
                stageBadge(p, QRectF(32, box.top() + 12, 62, 20), stage);
            }
            p.setPen(kInk);
            p.setFont(jpFont(13, row % 2 == 0));
            p.drawText(QRectF(98, box.top(), 72, box.height()), Qt::AlignRight | Qt::AlignVCenter,
                       row % 2 == 0 ? QStringLiteral("メイン") : QStringLiteral("もう一枚"));
            textBoxWell(p, box);
            button(p, browse(row), QStringLiteral("参照"), QColor(236, 228, 200), 11);
        }
        p.setPen(QColor(120, 100, 70));
        p.setFont(jpFont(10));
        p.drawText(QRectF(524, 130, 96, 40), Qt::AlignLeft, QStringLiteral("メイン：\nパズルになる絵"));
        p.drawText(QRectF(524, 190, 96, 40), Qt::AlignLeft, QStringLiteral("もう一枚：\n途中で切り替わる絵"));
    } else {
        for (int stage = 0; stage < 4; ++stage) {
            // This page uses only the even rows of the same grid: stages 0..3 sit in rows 0, 2, 4
            // and 6, where the first page has its main pictures.
            const QRect box = editBox(stage * 2);
            const QRect check = checkBox(stage);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(kStageColours[stage].red(), kStageColours[stage].green(), kStageColours[stage].blue(), 34));
            p.drawRoundedRect(QRectF(26, box.top() - 5, 490, 58), 6, 6);
            // The loop counts stages from 0 but the badge counts from 1.
            stageBadge(p, QRectF(32, box.top() + 12, 62, 20), stage + 1);
            p.setPen(kInk);
            p.setFont(jpFont(13, true));
            p.drawText(QRectF(98, box.top(), 72, box.height()), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("クリア画像"));
            textBoxWell(p, box);
            button(p, browse(stage * 2), QStringLiteral("参照"), QColor(236, 228, 200), 11);
            // A light patch for the check box and its legend beside it.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 160));
            // The patch extends 3 pixels above and below the check box and starts 3 to its left;
            // the legend uses the same top and height, which centres it on the box.
            p.drawRoundedRect(QRectF(check.left() - 3, check.top() - 3, 270, check.height() + 6), 4, 4);
            p.setPen(kInk);
            p.setFont(jpFont(12));
            p.drawText(QRectF(check.right() + 6, check.top() - 3, 260, check.height() + 6), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("クリアしたときにこの絵を表示する"));
        }
        p.setPen(QColor(120, 100, 70));
        p.setFont(jpFont(10));
        p.drawText(QRectF(524, 130, 96, 60), Qt::AlignLeft, QStringLiteral("クリア画像：\n完成したときに\n現れる絵"));
    }
    return img;
}

} // namespace gen
