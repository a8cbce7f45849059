// The face sheet: six 60x45 expressions of the navigator, a girl with
// lavender hair, drawn large and reduced for smooth edges.

#include "Assets.h"
#include "Paint.h"

#include <QPainterPath>

namespace gen {

namespace {

enum class Eyes { Open, Half, Closed, Smiling, Wide, Tearful };
enum class Mouth { Smile, Grin, Open, Wavy, Frown };

// One face described as data. cell() passes the eyes and the mouth to their own drawing functions
// and adds the sweat drop and the blush when their flags are set.
struct Expression {
    Eyes eyes;
    Mouth mouth;
    bool sweat;
    bool blush;
};

// The figures in cell(), eye() and mouth() are pixels of this enlarged canvas, so another value
// here would resize the canvas but not the drawing on it.
constexpr double kScale = 4.0;   // drawn at 240x180 per cell

// Draws one eye centred on c and leaves the painter's state as it was. left only mirrors the
// highlight, which sits 3 pixels to the side away from the nose.
void eye(QPainter& p, const QPointF& c, Eyes e, bool left)
{
    const QColor line(52, 30, 60);
    p.save();
    switch (e) {
    case Eyes::Open:
    case Eyes::Wide:
    case Eyes::Half:
    case Eyes::Tearful: {
        // Wide eyes get a taller white, 34 pixels against 30, but a smaller iris, 7.5 against 9,
        // so more white shows around it.
        const double h = e == Eyes::Wide ? 17 : 15;
        QRectF white(c.x() - 10, c.y() - h, 20, 2 * h);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(white);
        QRadialGradient iris(c + QPointF(0, 3), 11);
        iris.setColorAt(0, QColor(150, 110, 230));
        iris.setColorAt(1, QColor(60, 36, 120));
        p.setBrush(iris);
        const double ir = e == Eyes::Wide ? 7.5 : 9;
        p.drawEllipse(c + QPointF(0, 2), ir, ir * 1.25);
        p.setBrush(QColor(24, 12, 40));
        p.drawEllipse(c + QPointF(0, 3), ir * 0.45, ir * 0.55);
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(left ? -3 : 3, -3), 3.2, 3.2);
        if (e == Eyes::Half) {
            // Upper lid lowered half-way for the first blink frame.
            p.setBrush(QColor(250, 222, 204));
            // The chord from 0 to 180 degrees fills the upper half of the ellipse in a skin tone,
            // over the iris already painted. With h at 15 its box runs from 16.5 above the centre
            // to 15 below, so the flat edge falls 0.75 above the centre. The box is slightly
            // larger than the white so that no rim shows at the top.
            p.drawChord(white.adjusted(-1.5, -1.5, 1.5, 0), 0, 180 * 16);
            p.setPen(QPen(line, 3.5, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(c.x() - 11, c.y() - 4, 22, 8), 200 * 16, 140 * 16);
        } else {
            p.setPen(QPen(line, 3.5, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock: 20 * 16 with a span of 140 * 16 goes over the top from 20 to 160 degrees,
            // while a start of 200 * 16 follows the bottom.
            p.drawArc(white.adjusted(-1, -1, 1, 1), 20 * 16, 140 * 16);
        }
        if (e == Eyes::Tearful) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(140, 200, 255, 200));
            // With h at 15 the pool of tears spans 9 to 16 pixels below the centre, just past the
            // lower edge of the white.
            p.drawEllipse(QRectF(c.x() - 9, c.y() + h - 6, 18, 7));
        }
        break;
    }
    // Shut eyes are a lower arc that sags; smiling ones below are an upper arc.
    case Eyes::Closed: {
        p.setPen(QPen(line, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - 11, c.y() - 8, 22, 14), 200 * 16, 140 * 16);
        break;
    }
    case Eyes::Smiling: {
        p.setPen(QPen(line, 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - 11, c.y() - 4, 22, 18), 20 * 16, 140 * 16);
        break;
    }
    }
    p.restore();
}

// Draws the mouth centred near c. The line pen set here serves all the shapes; only those that
// need a filling set a brush.
void mouth(QPainter& p, const QPointF& c, Mouth m)
{
    const QColor line(120, 40, 60);
    p.save();
    p.setPen(QPen(line, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (m) {
    case Mouth::Smile:
        p.drawArc(QRectF(c.x() - 7, c.y() - 6, 14, 9), 200 * 16, 140 * 16);
        break;
    case Mouth::Grin: {
        QPainterPath path;
        path.moveTo(c.x() - 10, c.y() - 3);
        path.quadTo(c.x(), c.y() - 1, c.x() + 10, c.y() - 3);
        path.quadTo(c.x(), c.y() + 14, c.x() - 10, c.y() - 3);
        p.setBrush(QColor(200, 70, 90));
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 150, 160));
        p.drawEllipse(QPointF(c.x(), c.y() + 5), 4, 2.5);
        break;
    }
    case Mouth::Open:
        p.setBrush(QColor(150, 50, 70));
        p.drawEllipse(QPointF(c.x(), c.y() + 1), 5, 6);
        break;
    case Mouth::Wavy: {
        QPainterPath path;
        path.moveTo(c.x() - 9, c.y() + 1);
        // Three curves, each 6 pixels wide, join at x offsets -9, -3, 3 and 9. Their control
        // points alternate between 3 above and 4 below c, which makes the wave.
        for (int i = 0; i < 3; ++i)
            path.quadTo(c.x() - 6 + 6 * i, c.y() + (i % 2 ? 4 : -3), c.x() - 3 + 6 * i, c.y() + 1);
        p.drawPath(path);
        break;
    }
    case Mouth::Frown:
        p.drawArc(QRectF(c.x() - 7, c.y(), 14, 9), 20 * 16, 140 * 16);
        break;
    }
    p.restore();
}

// Paints one expression from back to front, so the order of the steps is the layering: hair
// behind, shoulders, face, fringe, then the features over them. alarm changes only the backdrop.
QImage cell(const Expression& e, bool alarm)
{
    QImage img(int(60 * kScale), int(45 * kScale), QImage::Format_RGB32);
    QPainter p(&img);
    smooth(p);
    QLinearGradient bg(0, 0, 0, img.height());
    bg.setColorAt(0, alarm ? QColor(120, 60, 90) : QColor(96, 132, 190));
    bg.setColorAt(1, alarm ? QColor(60, 30, 60) : QColor(52, 60, 120));
    // A new QImage holds undefined pixels; this opaque fill covers the whole cell before the
    // translucent discs go on.
    p.fillRect(img.rect(), bg);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(QColor(255, 255, 255, 26));
        p.drawEllipse(QPointF(20 + 42 * i, 30 + (i % 2) * 110), 14, 14);
    }

    // Everything but the backdrop follows head sideways. The shoulders and the bow have fixed
    // heights, so moving head up or down would part them from it.
    const QPointF head(120, 98);
    const QColor hair(150, 120, 214), hairDark(96, 70, 160);
    // Back hair and shoulders.
    p.setBrush(hairDark);
    p.drawEllipse(QRectF(head.x() - 78, head.y() - 78, 156, 170));
    p.setBrush(QColor(240, 240, 250));
    p.drawEllipse(QRectF(head.x() - 70, 160, 140, 60));
    p.setBrush(QColor(220, 70, 100));
    QPolygonF bow;
    bow << QPointF(head.x() - 16, 166) << QPointF(head.x(), 174) << QPointF(head.x() + 16, 166) << QPointF(head.x() + 16, 184)
        << QPointF(head.x(), 176) << QPointF(head.x() - 16, 184);
    p.drawPolygon(bow);
    // Face.
    QRadialGradient skin(head + QPointF(-10, -10), 80);
    skin.setColorAt(0, QColor(255, 236, 222));
    skin.setColorAt(1, QColor(244, 208, 190));
    p.setBrush(skin);
    p.drawEllipse(QRectF(head.x() - 58, head.y() - 56, 116, 120));
    // Fringe.
    QPainterPath fringe;
    fringe.moveTo(head.x() - 64, head.y() + 10);
    // One curve over the crown, then straight zigzag edges back to the start. The control points
    // at -70 lift the curve only to 0.25 * 10 - 0.75 * 70 = 50 pixels above the head's centre.
    fringe.cubicTo(head.x() - 70, head.y() - 70, head.x() + 70, head.y() - 70, head.x() + 64, head.y() + 10);
    fringe.lineTo(head.x() + 50, head.y() - 14);
    fringe.lineTo(head.x() + 30, head.y() - 4);
    fringe.lineTo(head.x() + 18, head.y() - 26);
    fringe.lineTo(head.x() + 2, head.y() - 8);
    fringe.lineTo(head.x() - 14, head.y() - 28);
    fringe.lineTo(head.x() - 30, head.y() - 6);
    fringe.lineTo(head.x() - 48, head.y() - 18);
    fringe.closeSubpath();
    QLinearGradient hg(0, head.y() - 70, 0, head.y() + 10);
    hg.setColorAt(0, hair.lighter(120));
    hg.setColorAt(1, hair);
    p.setBrush(hg);
    p.drawPath(fringe);
    p.setPen(QPen(QColor(255, 255, 255, 120), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(head.x() - 40, head.y() - 52, 60, 40), 60 * 16, 60 * 16);
    p.setPen(Qt::NoPen);
    // Hair clip: a small star.
    p.setBrush(QColor(255, 214, 90));
    fillStar(p, head + QPointF(44, -34), 11, 4.5, 5);

    // The raised brows follow from the eyes and need no flag in Expression.
    const bool worried = e.eyes == Eyes::Wide || e.eyes == Eyes::Tearful;
    if (worried) {
        p.setPen(QPen(QColor(80, 50, 110), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(head + QPointF(-34, -12), head + QPointF(-16, -18));
        p.drawLine(head + QPointF(34, -12), head + QPointF(16, -18));
        // The blush is drawn without an outline and relies on the pen being off again.
        p.setPen(Qt::NoPen);
    }
    eye(p, head + QPointF(-24, 10), e.eyes, true);
    eye(p, head + QPointF(24, 10), e.eyes, false);
    if (e.blush) {
        p.setBrush(QColor(255, 120, 140, 110));
        p.drawEllipse(head + QPointF(-38, 30), 11, 6);
        p.drawEllipse(head + QPointF(38, 30), 11, 6);
    }
    mouth(p, head + QPointF(0, 42), e.mouth);
    if (e.sweat) {
        QPainterPath drop;
        const QPointF d = head + QPointF(60, -20);
        drop.moveTo(d);
        drop.cubicTo(d + QPointF(-10, 16), d + QPointF(-8, 26), d + QPointF(0, 26));
        drop.cubicTo(d + QPointF(8, 26), d + QPointF(10, 16), d);
        p.setBrush(QColor(150, 210, 255));
        p.setPen(QPen(QColor(60, 110, 190), 2));
        p.drawPath(drop);
    }
    p.end();
    // 240x180 to 60x45 is exactly 4 to 1 both ways, so ignoring the aspect ratio distorts nothing.
    return img.scaled(60, 45, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage faceSheet()
{
    struct Placed {
        int x, y;
        Expression e;
        bool alarm;
    };
    // x and y are each cell's top left corner, in steps of 60 and 45; the six entries fill the
    // 180x90 sheet without gaps.
    const Placed cells[] = {
        {0, 0, {Eyes::Half, Mouth::Smile, false, true}, false},        // idle: blink half-way
        {0, 45, {Eyes::Closed, Mouth::Smile, false, true}, false},     // idle: eyes shut
        {60, 0, {Eyes::Smiling, Mouth::Grin, false, true}, false},     // results: delighted
        {60, 45, {Eyes::Open, Mouth::Smile, false, true}, false},      // resting
        {120, 0, {Eyes::Wide, Mouth::Wavy, true, false}, true},        // worried
        {120, 45, {Eyes::Tearful, Mouth::Open, true, false}, true},    // worried, and time out
    };
    QImage sheet = canvas(180, 90);
    QPainter p(&sheet);
    for (const Placed& c : cells)
        p.drawImage(c.x, c.y, cell(c.e, c.alarm));
    return sheet;
}

} // namespace gen
