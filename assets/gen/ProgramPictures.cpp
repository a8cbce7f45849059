// Pictures stored with the program: cursor, icon, splash, the console's
// title and the glyphs of its music buttons.

#include "Assets.h"
#include "Paint.h"

#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// The QImage constructor leaves its pixels uninitialised, so the fill is needed before anything is
// painted. Unlike canvas(), this keeps an alpha channel, so whatever the painter doesn't touch
// stays see-through.
QImage transparentCanvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Copies the picture with a one-pixel rim by clamping each source coordinate into range. For a
// 50-pixel width, output columns 0 and 1 both read column 0, and columns 50 and 51 both read
// column 49. The source must be at least one pixel in each direction, or the clamp bounds would
// cross.
QImage bordered(const QImage& img)
{
    QImage out(img.width() + 2, img.height() + 2, img.format());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, img.pixel(std::clamp(x - 1, 0, img.width() - 1), std::clamp(y - 1, 0, img.height() - 1)));
    return out;
}

// The gradient is laid out in painter coordinates, from one text height above the baseline down to
// it, so the letters get the same shading wherever they stand. The outline grows with the type: 40
// pixels gives a width of 5, 30 gives 3.75.
void titleText(QPainter& p, const QPointF& baseline, const QString& text, int pixels)
{
    QLinearGradient g(0, baseline.y() - pixels, 0, baseline.y());
    g.setColorAt(0, QColor(255, 240, 180));
    g.setColorAt(0.55, QColor(222, 182, 96));
    g.setColorAt(1, QColor(160, 104, 44));
    outlinedText(p, baseline, text, titleFont(pixels), g, QColor(24, 14, 10), pixels / 8.0);
}

} // namespace

QImage cursorPicture()
{
    // An arrow whose tip is the hot spot at (0, 0).
    QImage img = transparentCanvas(32, 32);
    QPainter p(&img);
    smooth(p);
    QPainterPath arrow;
    arrow.moveTo(0.5, 0.5);
    arrow.lineTo(0.5, 23);
    arrow.lineTo(6, 17.5);
    arrow.lineTo(10.5, 27);
    arrow.lineTo(14.5, 25);
    arrow.lineTo(10, 16);
    arrow.lineTo(17.5, 16);
    arrow.closeSubpath();
    QLinearGradient g(0, 0, 14, 24);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(196, 184, 246));
    // The miter join keeps the tip and barbs pointed; QPen's default bevel join would cut them
    // off.
    p.setPen(QPen(QColor(30, 20, 60), 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(g);
    p.drawPath(arrow);
    // fillStar takes no colours, so the painter's pen and brush must be set for it first.
    p.setPen(QPen(QColor(120, 84, 20), 0.8));
    p.setBrush(QColor(255, 214, 90));
    fillStar(p, QPointF(23, 24), 6.5, 2.6, 4);
    return img;
}

QImage iconPicture(int size)
{
    // A little landscape cut into pieces, one piece lifted out; drawn on a
    // 64-unit grid and rendered at the requested size, the landscape from the
    // full stage picture so large icons stay sharp.
    QImage img = transparentCanvas(size, size);
    QPainter p(&img);
    smooth(p);
    const double unit = size / 64.0;
    // From here on painter coordinates are grid units, while source rectangles into the scene
    // remain in pixels.
    p.scale(unit, unit);
    QLinearGradient frame(0, 0, 0, 64);
    frame.setColorAt(0, QColor(250, 220, 140));
    frame.setColorAt(1, QColor(170, 110, 40));
    p.setPen(QPen(QColor(40, 26, 12), 1.5));
    p.setBrush(frame);
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 11, 11);
    const QRectF art(7, 7, 50, 50);
    // The art covers 50 of the 64 units, so the scene is made at the size it will have on the
    // canvas: size 256 gives 200 pixels, size 16 gives 12.5 rounded to 13.
    const int artPixels = qRound(50 * unit);
    // The scene with its edge pixels repeated once all round: a smooth
    // scaled draw samples one pixel beyond its source, which must not be
    // whatever lies in memory after the picture.
    const QImage scene = bordered(stagePicture(1, Variant::Main)
                                      .scaled(artPixels, artPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The source rectangle starts at 1 to leave out the repeated rim, which is there only for the
    // filter to sample.
    p.drawImage(art, scene, QRectF(1, 1, artPixels, artPixels));
    p.setPen(QPen(QColor(30, 24, 60, 200), 1.2));
    for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(art.left() + i * 50.0 / 3, art.top()), QPointF(art.left() + i * 50.0 / 3, art.bottom()));
        p.drawLine(QPointF(art.left(), art.top() + i * 50.0 / 3), QPointF(art.right(), art.top() + i * 50.0 / 3));
    }
    // The lifted piece: its hole darkened, the piece offset with a shadow.
    const QRectF hole(art.left() + 100.0 / 3, art.top() + 100.0 / 3, 50.0 / 3, 50.0 / 3);
    // The order matters: the hole covers the original piece, then come the shadow, the piece and
    // its white edge. The shadow is shifted further than the piece (5, 5 against 3, 2), so a strip
    // of it shows at the lower right.
    p.fillRect(hole, QColor(20, 16, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawRect(hole.translated(5, 5));
    // A third of the scene in pixels, matching the hole's third of the art. With 200 pixels a
    // piece is about 66.7 wide, and the bottom-right one starts at 1 + 133.3, the 1 again skipping
    // the rim.
    const double piece = artPixels / 3.0;
    p.drawImage(hole.translated(3, 2), scene, QRectF(1 + 2 * piece, 1 + 2 * piece, piece, piece));
    p.setPen(QPen(QColor(255, 255, 255), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(hole.translated(3, 2));
    return img;
}

QImage splashPicture(Language language)
{
    QImage img = canvas(412, 230);
    shade(img, img.rect(), [](int x, int y, QColor) {
        const double n = fbm(x / 90.0, y / 70.0, 501);
        // The base colour runs mainly downwards with a slight drift to the right. Violet is added
        // only where the noise exceeds 0.5: 0.8 gives a share of 0.39, while 0.5 or less gives
        // none.
        return mix(mix(QColor(20, 18, 46), QColor(52, 36, 92), y / 230.0 + 0.2 * x / 412.0), QColor(110, 70, 160),
                   std::max(0.0, n - 0.5) * 1.3);
    });
    QPainter p(&img);
    smooth(p);
    Rng rng(77);
    for (int i = 0; i < 70; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 230, rng.between(60, 200)));
        // Each star draws its alpha, then its radius, then its position from one stream. Changing
        // that order or adding a draw would move the stars that follow.
        const double r = rng.range(0.4, 1.3);
        p.drawEllipse(rng.point(0, 412, 0, 230), r, r);
    }
    // Four stage pictures as tilted cards.
    const struct { double x, y, angle; int stage; } cards[] = {
        {278, 68, -9, 1}, {360, 80, 7, 2}, {274, 164, 6, 3}, {358, 172, -6, 4}};
    for (const auto& c : cards) {
        QImage pic = stagePicture(c.stage, Variant::Main).scaled(78, 78, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Saving and restoring keeps each card's shift and tilt from adding to the next one's.
        p.save();
        p.translate(c.x, c.y);
        p.rotate(c.angle);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRect(QRectF(-40, -38, 86, 86));
        p.setBrush(QColor(250, 246, 232));
        p.drawRect(QRectF(-43, -43, 86, 86));
        // The 78-pixel picture sits centred on the 86-unit card, leaving a border of 4 on each
        // side.
        p.drawImage(QPointF(-39, -39), pic);
        p.restore();
    }
    titleText(p, QPointF(18, 86), QStringLiteral("Tavrelon"), 40);
    titleText(p, QPointF(90, 124), QStringLiteral("KDQ"), 30);
    const QRectF subtitle(20, 140, 200, 22);
    const QString kind = words(language, "絵合わせパズルゲーム", "Picture-swap puzzle game");
    // The fit is tested with the same box and flags that drawText uses below; change them
    // together, or the size found may not suit the text as drawn.
    p.setFont(fitted(jpFont(15, true), kind, subtitle, Qt::AlignLeft | Qt::AlignVCenter));
    p.setPen(QColor(222, 214, 255));
    p.drawText(subtitle, Qt::AlignLeft | Qt::AlignVCenter, kind);
    p.setPen(QColor(214, 180, 96));
    p.drawLine(QPointF(20, 168), QPointF(200, 168));
    p.setFont(jpFont(12));
    p.setPen(QColor(190, 182, 225));
    p.drawText(QRectF(20, 196, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ver 0.7"));
    return img;
}

QImage consoleTitlePicture(Language language)
{
    QImage img = canvas(396, 150);
    shade(img, img.rect(), [](int x, int y, QColor) {
        // Every twelfth row and column is brightened by a quarter, which draws one-pixel grid
        // lines into the background.
        const double grid = (x % 12 == 0 || y % 12 == 0) ? 1.25 : 1.0;
        const double n = fbm(x / 80.0, y / 50.0, 611);
        return scaled(mix(QColor(8, 30, 44), QColor(20, 70, 90), n * 0.8 + y / 600.0), grid);
    });
    QPainter p(&img);
    smooth(p);
    // Equaliser bars and a waveform: the console plays the music.
    Rng rng(612);
    for (int i = 0; i < 24; ++i) {
        // The sine gives the row its humps and the random factor roughens them. Heights stay
        // between 14 and 58, and the bars stand on y = 140.
        const double h = 14 + 44 * std::abs(std::sin(i * 0.55)) * rng.range(0.6, 1.0);
        // The gradient is rebuilt for each bar so that it spans that bar's own height, and short
        // bars reach gold at the top too.
        QLinearGradient g(0, 140, 0, 140 - h);
        g.setColorAt(0, QColor(40, 200, 170, 200));
        g.setColorAt(1, QColor(250, 220, 110, 220));
        p.fillRect(QRectF(214 + i * 7.5, 140 - h, 5, h), g);
    }
    QPainterPath wave;
    for (int x = 0; x <= 396; x += 2) {
        // The slow sine modulates the fast one, so the wave swells and fades but stays within 10
        // of y = 108.
        const double y = 108 + 10 * std::sin(x * 0.09) * std::sin(x * 0.013 + 1);
        // The first point must be a moveTo, as a new path would otherwise begin with a line from
        // the origin.
        x == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
    }
    p.setPen(QPen(QColor(120, 240, 220, 150), 1.6));
    p.drawPath(wave);
    // Drops the wave's pen, which would otherwise outline the note heads.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        // The remainder lowers the middle note by 8, so the three don't stand in a straight line.
        const QPointF c(300 + 30 * i, 30 + 8 * (i % 2));
        p.setBrush(QColor(250, 220, 110, 200));
        p.drawEllipse(c, 6, 4.5);
        p.fillRect(QRectF(c.x() + 4.5, c.y() - 22, 2, 22), QColor(250, 220, 110, 200));
    }
    QLinearGradient g(0, 20, 0, 58);
    g.setColorAt(0, QColor(220, 255, 245));
    g.setColorAt(1, QColor(90, 210, 190));
    outlinedText(p, QPointF(14, 56), QStringLiteral("DodezezirevozU"), titleFont(34), g, QColor(4, 20, 28), 4);
    p.setFont(jpFont(14, true));
    p.setPen(QColor(250, 220, 110));
    p.drawText(QRectF(16, 62, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ver 0.8"));
    const QRectF caption(16, 82, 220, 18);
    const QString name = words(language, "システムコンソール", "System console");
    p.setFont(fitted(jpFont(12), name, caption, Qt::AlignLeft | Qt::AlignVCenter));
    p.setPen(QColor(200, 236, 230));
    p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, name);
    return img;
}

// Draws one symbol on a 20 by 20 transparent canvas. Pen and brush are chosen before the switch,
// so the cases supply only shapes; a value matching no case would return an empty picture.
QImage buttonGlyph(Glyph glyph)
{
    QImage img = transparentCanvas(20, 20);
    QPainter p(&img);
    smooth(p);
    const QColor ink(36, 40, 70);
    p.setPen(QPen(ink.darker(140), 0.8));
    p.setBrush(glyph == Glyph::Play ? QColor(40, 130, 80) : glyph == Glyph::Stop ? QColor(170, 50, 60) : ink);
    // left and right are the horizontal extent whichever way the triangle points; pointRight only
    // decides which end holds the tip. The height is fixed at 4 to 16, centred on y = 10.
    auto triangle = [&](double left, double right, bool pointRight) {
        QPolygonF t;
        if (pointRight)
            t << QPointF(left, 4) << QPointF(right, 10) << QPointF(left, 16);
        else
            t << QPointF(right, 4) << QPointF(left, 10) << QPointF(right, 16);
        p.drawPolygon(t);
    };
    switch (glyph) {
    case Glyph::Play:
        triangle(5, 16, true);
        break;
    case Glyph::Pause:
        p.drawRoundedRect(QRectF(5, 4, 3.5, 12), 1, 1);
        p.drawRoundedRect(QRectF(11.5, 4, 3.5, 12), 1, 1);
        break;
    case Glyph::Stop:
        p.drawRoundedRect(QRectF(4.5, 4.5, 11, 11), 1.5, 1.5);
        break;
    case Glyph::Previous:
        p.drawRect(QRectF(3, 4, 2, 12));
        // The triangles overlap by half a unit (5 to 11 and 10.5 to 16.5) so no gap opens between
        // them.
        triangle(5, 11, false);
        triangle(10.5, 16.5, false);
        break;
    case Glyph::Next:
        // These shapes mirror Previous about x = 10: its 10.5 to 16.5 becomes 3.5 to 9.5, and its
        // bar at 3 to 5 becomes 15 to 17. Change both cases together to keep the buttons a
        // matching pair.
        triangle(3.5, 9.5, true);
        triangle(9, 15, true);
        p.drawRect(QRectF(15, 4, 2, 12));
        break;
    }
    return img;
}

} // namespace gen
