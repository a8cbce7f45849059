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
// Indexed by stage minus one. The badges use these colours in full, the bands behind the rows at
// alpha 34, about 13 percent.
const QColor kStageColours[4] = {QColor(66, 140, 200), QColor(70, 160, 100), QColor(220, 110, 150), QColor(40, 170, 180)};

// Paints shadow, face and legend in that order, so the panel covers all but the lower right rim of
// the shadow. The painter's state is restored, so callers keep their own pen and font.
void button(QPainter& p, const QRectF& r, const QString& text, const QColor& face, int pixels, bool bold = true)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(r.translated(1.5, 2), 6, 6);
    bevelPanel(p, r, face, r.height() > 24 ? 6 : 4);
    const QRectF inside = r.adjusted(0, 0, 0, -1);
    // Dark ink goes on light faces, white on the rest. Lightness is the mean of the largest and
    // smallest channel: Cancel (200, 196, 210) gives 203 and ink, Write (210, 80, 90) gives 145
    // and white.
    p.setPen(face.lightness() > 150 ? kInk : QColor(255, 255, 255));
    // The legend is measured in a box 2 pixels narrower on each side than the one it is centred
    // in, which keeps it off the rounded edge.
    p.setFont(fitted(jpFont(pixels, bold), text, inside.adjusted(2, 0, -2, 0)));
    p.drawText(inside, Qt::AlignCenter, text);
    p.restore();
}

// The white area is exactly the given box, because the live edit field lies there; the 3-pixel
// frame grows outwards only.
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

// Text in the box, its font shrunk where the words would not fit.
void fittedText(QPainter& p, const QRectF& box, int flags, const QString& text, const QFont& font)
{
    p.setFont(fitted(font, text, box, flags));
    p.drawText(box, flags, text);
}

// The stage counts from 1 to 4 here; any other number would index outside the colour table.
void stageBadge(QPainter& p, const QRectF& r, int stage, Language language)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kStageColours[stage - 1]);
    p.drawRoundedRect(r, 5, 5);
    p.setPen(Qt::white);
    fittedText(p, r, Qt::AlignCenter, words(language, "ステージ %1", "Stage %1").arg(stage), jpFont(11, true));
    p.restore();
}

// Paints what both pages share, and must run first because it fills the whole canvas. Only page 1
// is tested for; any other number gets the wording of page 2.
QImage pageBase(int page, Language language)
{
    QImage img = canvas(640, 480);
    shade(img, img.rect(), [](int x, int y, QColor) {
        const double n = fbm(x / 120.0, y / 90.0, 303);
        // The base colour runs from top to bottom, and noise above 0.4 mixes in a lighter violet:
        // 0.65 gives a share of 0.2. Lower noise gives a negative share, which mix() clamps to 0,
        // so those parts keep the plain gradient.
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
    // The gradient is laid in page coordinates, from y 20 to 60, not relative to the text. If the
    // title's baseline at 56 moves, these ends must move with it.
    gold.setColorAt(0, QColor(255, 236, 170));
    gold.setColorAt(1, QColor(200, 150, 70));
    outlinedText(p, QPointF(26, 56), words(language, "エディットモード", "Edit mode"), jpFont(30, true), gold,
                 QColor(30, 20, 40), 4);
    p.setPen(QColor(220, 212, 250));
    fittedText(p, QRectF(300, 32, 320, 24), Qt::AlignRight | Qt::AlignVCenter,
               page == 1 ? words(language, "ページ 1 / 2　メインの絵ともう一枚の絵", "Page 1 / 2   Main and second pictures")
                         : words(language, "ページ 2 / 2　クリア画像", "Page 2 / 2   Finish pictures"),
               jpFont(13));

    // Column headings.
    p.setPen(QColor(120, 100, 70));
    fittedText(p, QRectF(34, 100, 130, 20), Qt::AlignLeft | Qt::AlignVCenter,
               words(language, "ステージと絵", "Stage and picture"), jpFont(12, true));
    fittedText(p, QRectF(175, 100, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
               words(language, "画像ファイル（BMP / JPEG）", "Picture file (BMP / JPEG)"), jpFont(12, true));

    // Buttons shared by both pages.
    button(p, screen::kPageSwitch,
           page == 1 ? words(language, "次のページ ▶", "Next page ▶") : words(language, "◀ 前のページ", "◀ Previous page"),
           QColor(120, 110, 200), 14);
    button(p, screen::kCancel, words(language, "キャンセル", "Cancel"), QColor(200, 196, 210), 15);
    button(p, screen::kWrite, words(language, "書き込み", "Write"), QColor(210, 80, 90), 17);

    p.setPen(QColor(100, 92, 120));
    fittedText(p, QRectF(34, 420, 580, 18), Qt::AlignLeft | Qt::AlignVCenter,
               words(language, "ファイル名を入力するか「参照」で選びます。使う所は「参照」の枠で選べます。",
                     "Type a file name or choose one with “Browse”, where you also frame the part to use."),
               jpFont(11));
    // The 12 in this text is the number of boxes editPage() draws: eight on page 1 and four on
    // page 2. Change them together.
    fittedText(p, QRectF(34, 436, 580, 18), Qt::AlignLeft | Qt::AlignVCenter,
               words(language, "「書き込み」で 12 枚の絵を保存して使います。「キャンセル」では何も変わりません。",
                     "“Write” saves the 12 pictures and puts them to use. “Cancel” changes nothing."),
               jpFont(11));
    return img;
}

} // namespace

// Lays the rows of one page over the shared base. Page 1 has two rows for each stage, page 2 one
// row and a check box legend. A text that fits its place at no legible size raises
// std::runtime_error from fitted(), so an overlong translation stops the generator instead of
// being drawn clipped.
QImage editPage(int page, Language language)
{
    using namespace screen;
    QImage img = pageBase(page, language);
    QPainter p(&img);
    // Render hints belong to the painter, not the image, so those set in pageBase() ended with its
    // painter.
    smooth(p);
    if (page == 1) {
        for (int row = 0; row < 8; ++row) {
            // Two rows share a stage: rows 0 and 1 give stage 1, row 5 gives 5 / 2 + 1 = 3, row 7
            // gives 4.
            const int stage = row / 2 + 1;
            const QRect box = editBox(row);
            // The band spans both rows of the stage, so it is painted once, on the even row and
            // before either row's contents. Painted on the odd row, it would tint the box and
            // button already drawn above.
            if (row % 2 == 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(kStageColours[stage - 1].red(), kStageColours[stage - 1].green(),
                                  kStageColours[stage - 1].blue(), 34));
                p.drawRoundedRect(QRectF(26, box.top() - 5, 490, 58), 6, 6);
                stageBadge(p, QRectF(32, box.top() + 12, 62, 20), stage, language);
            }
            // The band leaves the painter without a pen, and text drawn that way would not show.
            p.setPen(kInk);
            fittedText(p, QRectF(98, box.top(), 72, box.height()), Qt::AlignRight | Qt::AlignVCenter,
                       row % 2 == 0 ? words(language, "メイン", "Main") : words(language, "もう一枚", "Second"),
                       jpFont(13, row % 2 == 0));
            textBoxWell(p, box);
            button(p, browse(row), words(language, "参照", "Browse"), QColor(236, 228, 200), 11);
        }
        p.setPen(QColor(120, 100, 70));
        // The line breaks are set by hand to suit the narrow margin. They also make fitted() check
        // the height, which it ignores for text without a break.
        fittedText(p, QRectF(524, 130, 96, 40), Qt::AlignLeft, words(language, "メイン：\nパズルになる絵", "Main:\nthe puzzle"),
                   jpFont(10));
        fittedText(p, QRectF(524, 190, 96, 40), Qt::AlignLeft,
                   words(language, "もう一枚：\n途中で切り替わる絵", "Second: the\npicture it turns to"), jpFont(10));
    } else {
        for (int stage = 0; stage < 4; ++stage) {
            // Page 2 takes the even rows only, so stage index 3 uses row 6 and each box lies where
            // page 1 has that stage's main picture. The odd row's space is left for the check box.
            const QRect box = editBox(stage * 2);
            const QRect check = checkBox(stage);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(kStageColours[stage].red(), kStageColours[stage].green(), kStageColours[stage].blue(), 34));
            p.drawRoundedRect(QRectF(26, box.top() - 5, 490, 58), 6, 6);
            // The loop counts stages from 0 for the colour table, but the badge expects 1 to 4.
            stageBadge(p, QRectF(32, box.top() + 12, 62, 20), stage + 1, language);
            p.setPen(kInk);
            fittedText(p, QRectF(98, box.top(), 72, box.height()), Qt::AlignRight | Qt::AlignVCenter,
                       words(language, "クリア画像", "Finish"), jpFont(13, true));
            textBoxWell(p, box);
            button(p, browse(stage * 2), words(language, "参照", "Browse"), QColor(236, 228, 200), 11);
            // A light patch for the check box and its legend beside it.
            p.setPen(Qt::NoPen);
            // White at alpha 160 lets some of the stage's tint through.
            p.setBrush(QColor(255, 255, 255, 160));
            p.drawRoundedRect(QRectF(check.left() - 3, check.top() - 3, 270, check.height() + 6), 4, 4);
            p.setPen(kInk);
            fittedText(p, QRectF(check.right() + 6, check.top() - 3, 260, check.height() + 6), Qt::AlignLeft | Qt::AlignVCenter,
                       words(language, "クリアしたときにこの絵を表示する", "Show the finish picture when the stage is cleared"),
                       jpFont(12));
        }
        p.setPen(QColor(120, 100, 70));
        fittedText(p, QRectF(524, 130, 96, 60), Qt::AlignLeft,
                   words(language, "クリア画像：\n完成したときに\n現れる絵", "Finish picture:\nshown when the\npuzzle is done"),
                   jpFont(10));
    }
    return img;
}

} // namespace gen
