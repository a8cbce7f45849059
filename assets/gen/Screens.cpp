// The pictures of the main window: the game screen, the board frame, the
// stage-clear strip, the game-over picture and the life gauge.

#include "Assets.h"
#include "Paint.h"
#include "rules/ScreenGeometry.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

namespace gen {

namespace {

const QColor kGold(214, 180, 96);
const QColor kDeepGold(150, 112, 46);

// Deep indigo with soft clouds of violet and a sprinkle of faint stars.
void nightBackdrop(QImage& img, uint32_t seed)
{
    const int h = img.height();
    shade(img, img.rect(), [&](int x, int y, QColor) {
        const double t = double(y) / h;
        QColor base = mix(QColor(18, 17, 40), QColor(34, 28, 66), t);
        const double n = fbm(x / 140.0, y / 110.0, seed);
        const double m = fbm(x / 60.0 + 5, y / 60.0, seed + 3);
        base = mix(base, QColor(70, 48, 112), std::max(0.0, n - 0.45) * 1.4);
        base = mix(base, QColor(30, 60, 100), std::max(0.0, m - 0.55) * 1.2);
        return base;
    });
    Rng rng(seed);
    QPainter p(&img);
    smooth(p);
    for (int i = 0; i < 160; ++i) {
        const QPointF c = rng.point(0, img.width(), 0, h);
        const double a = rng.range(0.15, 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 225, 255, int(a * 255)));
        const double r = rng.range(0.4, 1.1);
        p.drawEllipse(c, r, r);
    }
}

// A framed recess: dark inset with a gold rim, the shape controls sit in.
void recess(QPainter& p, const QRectF& inner, double margin, const QColor& fill, double radius = 5)
{
    const QRectF outer = inner.adjusted(-margin, -margin, margin, margin);
    p.save();
    QLinearGradient rim(outer.topLeft(), outer.bottomLeft());
    rim.setColorAt(0, kGold.lighter(125));
    rim.setColorAt(0.5, kDeepGold);
    rim.setColorAt(1, kGold);
    p.setPen(QPen(QColor(8, 6, 18), 1));
    p.setBrush(rim);
    p.drawRoundedRect(outer.adjusted(-2.5, -2.5, 2.5, 2.5), radius + 2, radius + 2);
    QLinearGradient well(outer.topLeft(), outer.bottomLeft());
    well.setColorAt(0, scaled(fill, 0.55));
    well.setColorAt(0.12, fill);
    well.setColorAt(1, scaled(fill, 1.15));
    p.setPen(Qt::NoPen);
    p.setBrush(well);
    p.drawRoundedRect(outer, radius, radius);
    p.restore();
}

void legend(QPainter& p, const QRectF& box, const QString& text, int pixels, const QColor& colour,
            Qt::Alignment align = Qt::AlignCenter, bool bold = true)
{
    p.save();
    p.setFont(fitted(jpFont(pixels, bold), text, box, int(align)));
    p.setPen(colour);
    p.drawText(box, int(align), text);
    p.restore();
}

void ornament(QPainter& p, const QPointF& c, double size)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    fillStar(p, c, size, size * 0.3, 4);
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(c, size * 0.18, size * 0.18);
    p.restore();
}

void goldRule(QPainter& p, const QPointF& a, const QPointF& b)
{
    QLinearGradient g(a, b);
    QColor clear = kGold;
    clear.setAlpha(0);
    g.setColorAt(0, clear);
    g.setColorAt(0.5, kGold);
    g.setColorAt(1, clear);
    p.setPen(QPen(QBrush(g), 1.2));
    p.drawLine(a, b);
}

} // namespace

QImage boardFrame()
{
    using namespace screen;
    QImage img = canvas(kBoard.width(), kBoard.height());
    // The inside: deep violet with a faint lozenge weave, darker to the edges,
    // so white messages on it always read.
    shade(img, img.rect(), [&](int x, int y, QColor) {
        const double dx = (x - 162) / 162.0, dy = (y - 162) / 162.0;
        const double vignette = 1.0 - 0.35 * (dx * dx + dy * dy);
        const double weave = (std::fmod(x + y + 1000, 18.0) < 1.0 || std::fmod(x - y + 1000, 18.0) < 1.0) ? 1.18 : 1.0;
        const double n = fbm(x / 50.0, y / 50.0, 91) * 0.3 + 0.85;
        return scaled(QColor(36, 30, 66), vignette * weave * n);
    });
    QPainter p(&img);
    // Margins and gaps: a bevelled lattice.
    const QColor line(104, 92, 160), light(168, 156, 220), dark(52, 44, 92);
    p.fillRect(0, 0, 324, 2, light);
    p.fillRect(0, 0, 2, 324, light);
    p.fillRect(0, 322, 324, 2, dark);
    p.fillRect(322, 0, 2, 324, dark);
    for (int i = 1; i < 6; ++i) {
        const int at = pieceOrigin(i) - 4;
        p.fillRect(at, 2, 4, 320, line);
        p.fillRect(2, at, 320, 4, line);
        p.fillRect(at + 1, 2, 1, 320, light);
        p.fillRect(2, at + 1, 320, 1, light);
        p.fillRect(at + 3, 2, 1, 320, dark);
        p.fillRect(2, at + 3, 320, 1, dark);
    }
    // Small studs where the gaps cross.
    for (int i = 1; i < 6; ++i)
        for (int j = 1; j < 6; ++j)
            p.fillRect(pieceOrigin(i) - 4, pieceOrigin(j) - 4, 4, 4, QColor(200, 170, 100));
    return img;
}

QImage gameScreen(Language language)
{
    using namespace screen;
    QImage img = canvas(kWidth, kHeight);
    nightBackdrop(img, 7);
    QPainter p(&img);
    smooth(p);

    // The top strip hides the full-screen menu: plain and calm.
    {
        QLinearGradient g(0, 0, 0, kMenuStrip.height());
        g.setColorAt(0, QColor(14, 13, 30));
        g.setColorAt(1, QColor(24, 21, 48));
        p.fillRect(kMenuStrip, g);
        p.fillRect(QRect(0, kMenuStrip.height(), 640, 1), QColor(90, 76, 50));
    }

    // Title.
    {
        QLinearGradient g(0, 30, 0, 66);
        g.setColorAt(0, QColor(255, 236, 170));
        g.setColorAt(0.55, kGold);
        g.setColorAt(1, QColor(160, 110, 50));
        // Sized to end well before the clock's legends.
        const QFont big = titleFont(29), small = titleFont(19);
        outlinedText(p, QPointF(20, 62), QStringLiteral("Tavrelon"), big, g, QColor(30, 18, 10), 4);
        const double after = 20 + QFontMetricsF(big).horizontalAdvance(QStringLiteral("Tavrelon")) + 5;
        outlinedText(p, QPointF(after, 62), QStringLiteral("KDQ"), small, g, QColor(30, 18, 10), 3.5);
        legend(p, QRectF(20, 70, 196, 18), words(language, "― 絵合わせパズル ―", "― picture-swap puzzle ―"), 13, QColor(200, 190, 240));
        goldRule(p, QPointF(18, 96), QPointF(218, 96));
        ornament(p, QPointF(118, 96), 5);
    }

    // Clock.
    recess(p, QRectF(kClock).adjusted(-12, 0, 12, 0), 3, QColor(10, 10, 24), 7);
    legend(p, QRectF(218, 24, 48, 20), QStringLiteral("TIME"), 13, kGold, Qt::AlignRight | Qt::AlignVCenter);
    legend(p, QRectF(218, 42, 48, 20), words(language, "残り時間", "time left"), 10, QColor(190, 180, 230), Qt::AlignRight | Qt::AlignVCenter, false);

    // Score plate: a light panel for the dark-grey figures, with two small legends.
    {
        const QRectF plate = QRectF(kHighScore.united(kScore)).adjusted(-8, -4, 4, 0);
        p.setPen(QPen(QColor(10, 8, 20), 1));
        QLinearGradient rim(plate.topLeft(), plate.bottomLeft());
        rim.setColorAt(0, kGold.lighter(130));
        rim.setColorAt(1, kDeepGold);
        p.setBrush(rim);
        p.drawRoundedRect(plate.adjusted(-2, -2, 2, 2), 9, 9);
        QLinearGradient face(plate.topLeft(), plate.bottomLeft());
        face.setColorAt(0, QColor(250, 247, 236));
        face.setColorAt(0.5, QColor(232, 228, 214));
        face.setColorAt(1, QColor(214, 208, 192));
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawRoundedRect(plate, 7, 7);
        p.setPen(QPen(QColor(180, 170, 150), 1, Qt::DotLine));
        p.drawLine(QPointF(454, 38.5), QPointF(631, 38.5));
        const auto legends = [&](const QRect& row, const QString& latin, const QString& japanese) {
            legend(p, QRectF(row.left() - 1, row.top(), 60, 12), latin, 9, QColor(120, 84, 40), Qt::AlignLeft | Qt::AlignVCenter);
            legend(p, QRectF(row.left() - 1, row.top() + 12, 60, 12), japanese, 9, QColor(110, 104, 120),
                   Qt::AlignLeft | Qt::AlignVCenter, false);
        };
        legends(kHighScore, QStringLiteral("HIGH SCORE"), words(language, "ハイスコア", "best so far"));
        legends(kScore.translated(0, 2), QStringLiteral("SCORE"), words(language, "スコア", "this game"));
    }

    // Stage number field.
    {
        recess(p, QRectF(551, 136, 82, 58), 2, QColor(16, 14, 36), 8);
        legend(p, QRectF(470, 140, 74, 22), QStringLiteral("STAGE"), 17, kGold, Qt::AlignRight | Qt::AlignVCenter);
        // Clear of the board's rim on the left.
        legend(p, QRectF(490, 162, 54, 16), words(language, "ステージ", "now playing"), 11, QColor(190, 180, 230),
               Qt::AlignRight | Qt::AlignVCenter, false);
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(165, 155, 229, 80 + 40 * i));
            p.drawEllipse(QPointF(486 + 15 * i, 186), 3, 3);
        }
    }

    // The give-up button, drawn exactly under its click zone.
    {
        const QRectF b = kGiveUp;
        p.setPen(QPen(QColor(10, 6, 10), 1));
        p.setBrush(QColor(60, 16, 24));
        p.drawRoundedRect(b.adjusted(-1.5, -1.5, 1.5, 1.5), 8, 8);
        bevelPanel(p, b.adjusted(1, 1, -1, -1), QColor(176, 52, 64), 7);
        QLinearGradient shine(b.topLeft(), QPointF(b.left(), b.center().y()));
        shine.setColorAt(0, QColor(255, 255, 255, 90));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawRoundedRect(b.adjusted(4, 3, -4, -b.height() / 2), 5, 5);
        const QString caption = words(language, "ギブアップ", "Give up");
        const QFont f = fitted(jpFont(19, true), caption, b.adjusted(8, 0, -8, 0));
        outlinedText(p, centredBaseline(b, caption, f), caption, f, QColor(255, 246, 236), QColor(90, 14, 24), 3);
    }

    // Face frame with a little name plate.
    recess(p, kFace, 3, QColor(40, 36, 70), 4);
    legend(p, QRectF(40, 182, 100, 16), words(language, "ナビゲーター", "Navigator"), 11, QColor(190, 180, 230), Qt::AlignCenter, false);
    ornament(p, QPointF(kFace.left() - 14, kFace.center().y()), 5);
    ornament(p, QPointF(kFace.right() + 15, kFace.center().y()), 5);

    // Preview frames and their captions.
    recess(p, kPreviewMain, 3, QColor(10, 10, 20), 3);
    recess(p, kPreviewAlt, 3, QColor(10, 10, 20), 3);
    legend(p, QRectF(5, 386, 130, 16), words(language, "ステージの絵", "Stage picture"), 12, QColor(210, 200, 245));
    legend(p, QRectF(505, 386, 130, 16), words(language, "もう一枚の絵", "Second picture"), 12, QColor(210, 200, 245));

    // Warning box: the same grey the game blanks it with.
    recess(p, kDanger, 2, QColor(68, 68, 84), 3);
    p.fillRect(kDanger, QColor(68, 68, 84));

    // Life gauge well; its inside matches the colour the gauge is painted away with.
    recess(p, kGauge, 3, QColor(30, 30, 50), 4);
    p.fillRect(kGauge, QColor(87, 87, 123));
    legend(p, QRectF(560, 429, 60, 14), QStringLiteral("LIFE"), 11, kGold, Qt::AlignRight | Qt::AlignVCenter);
    if (language == Language::Japanese)
        legend(p, QRectF(500, 429, 88, 14), QStringLiteral("ライフ"), 10, QColor(190, 180, 230), Qt::AlignRight | Qt::AlignVCenter, false);

    // The board's place.
    recess(p, kBoard, 4, QColor(6, 6, 14), 4);
    goldRule(p, QPointF(180, 76), QPointF(460, 76));
    goldRule(p, QPointF(180, 424), QPointF(460, 424));
    ornament(p, QPointF(320, 76), 5);
    ornament(p, QPointF(320, 424), 5);
    return img;
}

QImage stageClearStrip(const QImage& frame)
{
    using namespace screen;
    // The strip lies over the left of the board and over the start of the
    // result headings: it carries the frame's own pixels, the headings at
    // the very places the labels write them, and a ribbon at the top.
    QImage img = frame.copy(QRect(QPoint(0, 0), kStageClear.size())).convertToFormat(QImage::Format_RGB32);
    QPainter p(&img);
    smooth(p);

    QLinearGradient ribbon(0, 4, 0, 84);
    ribbon.setColorAt(0, QColor(226, 74, 86));
    ribbon.setColorAt(1, QColor(150, 26, 48));
    QPainterPath banner;
    banner.moveTo(6, 0);
    banner.lineTo(69, 0);
    banner.lineTo(69, 84);
    banner.lineTo(37.5, 72);
    banner.lineTo(6, 84);
    banner.closeSubpath();
    p.setPen(QPen(kGold, 2));
    p.setBrush(ribbon);
    p.drawPath(banner);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    fillStar(p, QPointF(37.5, 17), 11, 4.6, 5);
    const QFont f = titleFont(14, true);
    outlinedText(p, centredBaseline(QRectF(6, 30, 63, 16), QStringLiteral("STAGE"), f), QStringLiteral("STAGE"), f,
                 QColor(255, 244, 210), QColor(90, 10, 24), 2.5);
    outlinedText(p, centredBaseline(QRectF(6, 48, 63, 16), QStringLiteral("CLEAR"), f), QStringLiteral("CLEAR"), f,
                 QColor(255, 244, 210), QColor(90, 10, 24), 2.5);

    // The headings, exactly as the labels over the board draw them
    // (IPAGothic, bold 48-pixel type, top-left aligned).
    QFont heading(QStringLiteral("IPAGothic"));
    heading.setPixelSize(48);
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(Qt::white);
    p.drawText(kTimeHeading.translated(-kStageClear.topLeft()), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("TIME"));
    p.drawText(kLifeHeading.translated(-kStageClear.topLeft()), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("LIFE"));
    const QRect total(kTotalHeading - kStageClear.topLeft(), QFontMetrics(heading).size(0, QStringLiteral("TOTAL")));
    p.drawText(total, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("TOTAL"));
    return img;
}

QImage gameOverPicture(Language language)
{
    // Drawn over a key colour that the game treats as transparent (its
    // bottom-left pixel); every edge is closed with a dark outline so no
    // key-coloured fringe shows.
    const QColor key(255, 0, 255);
    QImage art(600, 110, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        smooth(p);
        const QFont f = titleFont(74, true);
        QLinearGradient g(0, 8, 0, 84);
        g.setColorAt(0, QColor(255, 226, 120));
        g.setColorAt(0.5, QColor(240, 96, 50));
        g.setColorAt(1, QColor(150, 24, 40));
        const QPointF base = centredBaseline(QRectF(0, 0, 600, 82), QStringLiteral("GAME OVER"), f);
        outlinedText(p, base, QStringLiteral("GAME OVER"), f, g, QColor(30, 6, 16), 9);
        const QString hint = words(language, "クリックでもう一度", "Click to try again");
        const QFont small = fitted(jpFont(17, true), hint, QRectF(0, 84, 600, 22));
        outlinedText(p, centredBaseline(QRectF(0, 84, 600, 22), hint, small), hint, small, QColor(255, 240, 230),
                     QColor(30, 6, 16), 5);
    }
    QImage out = canvas(600, 110, key);
    for (int y = 0; y < out.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(art.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int a = qAlpha(src[x]);
            if (a < 110)
                continue;
            // Un-premultiply over a dark edge so that rims stay dark, never pink.
            const double k = 255.0 / a;
            QColor c(clamp255(qRed(src[x]) * k), clamp255(qGreen(src[x]) * k), clamp255(qBlue(src[x]) * k));
            c = mix(QColor(30, 6, 16), c, a / 255.0);
            if (c.rgb() == key.rgb())
                c = QColor(254, 0, 254);
            dst[x] = c.rgb();
        }
    }
    return out;
}

QImage lifeGauge()
{
    // Red at the left (the last of the life), through gold to green on the
    // right; it is painted away from the right in a dull blue-grey.
    QImage img = canvas(600, 12);
    shade(img, img.rect(), [](int x, int y, QColor) {
        const double t = x / 599.0;
        QColor c = t < 0.5 ? mix(QColor(226, 52, 48), QColor(250, 204, 64), t * 2)
                           : mix(QColor(250, 204, 64), QColor(70, 220, 110), (t - 0.5) * 2);
        static const double rows[12] = {0.75, 1.45, 1.3, 1.15, 1.05, 1.0, 0.97, 0.93, 0.88, 0.82, 0.72, 0.55};
        c = scaled(c, rows[y]);
        if (x % 100 == 0 && x > 0)
            c = mix(c, QColor(255, 255, 255), 0.45);   // the marks where the picture switches
        return c;
    });
    return img;
}

} // namespace gen
