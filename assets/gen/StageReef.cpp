// Stage 4: a coral reef. Main: sunlit water. Alternate: the same reef at
// night, lit by the moon and glowing creatures. Reveal: an opened treasure
// chest spilling gold among the corals.

#include "Stages.h"

#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Settings that differ between variants, filled once by lookFor and passed read-only to the
// painters. The two flags switch whole groups of objects on, light tints object colours through
// apply, and the three colours belong to the water, with deep also tinting the distant reef.
struct Look {
    bool night;
    bool treasure;
    Light light;
    QColor surface, deep, ray;
};

// The rows are positional aggregates, so a field added in the middle of Look shifts the later
// values in all of them. Update every row together with the struct.
Look lookFor(Variant v)
{
    switch (v) {
    case Variant::Main:
        return {false, false, {}, QColor(90, 214, 226), QColor(14, 72, 136), QColor(220, 255, 250)};
    case Variant::Alternate:
        return {true, false, {0.5, QColor(16, 40, 110), 0.3}, QColor(30, 60, 120), QColor(4, 10, 40), QColor(150, 190, 240)};
    case Variant::Reveal:
        return {false, true, {1.0, QColor(255, 200, 120), 0.18}, QColor(150, 232, 200), QColor(40, 96, 150), QColor(255, 236, 170)};
    }
    // Reached only when v matches none of the cases. Both flags are then false and the colours are
    // default-constructed, which Qt treats as invalid.
    return {};
}

// Gives the y of the sand's upper edge at column x; y grows downwards, so a larger result means
// lower sand. The sine swings 8 pixels either side of 256 and repeats about every 251 pixels, with
// noise on top. The objects on the sea floor use fixed coordinates, so changing this curve does
// not move them.
double sandLine(double x) { return 256 + 8 * std::sin(x / 40.0) + 6 * fbm(x / 20.0, 0.5, 401, 3); }

// Paints the background, replacing whatever the canvas held, so it has to run before anything else
// draws. It does not call light.apply: the colours in Look are already chosen per variant.
void water(QImage& img, const Look& look)
{
    shade(img, img.rect(), [&](int x, int y, QColor) {
        const double t = y / 324.0;
        // The exponent below 1 brings the deep colour in early. Halfway down, t = 0.5 gives
        // 0.5^0.8, about 0.57, so the blend is already past the middle.
        QColor c = mix(look.surface, look.deep, std::pow(t, 0.8));
        c = scaled(c, 0.92 + 0.16 * fbm(x / 50.0, y / 40.0, 402, 3));
        // Sun rays slanting down from the surface.
        const double ray = fbm((x + y * 0.4) / 16.0, 0.5, 403, 3);
        // The noise depends on x + 0.4y, so its value is constant along lines that move 0.4 pixels
        // left for each pixel down, which makes the slant. Only noise above 0.55 shows: 0.75 at
        // the very top blends in 0.2 * 1.3 = 0.26 of the ray colour, and the 1 - t factor fades
        // this to nothing at the bottom.
        c = mix(c, look.ray, std::max(0.0, ray - 0.55) * 1.3 * (1 - t));
        // Caustic net close to the surface.
        const double net = std::abs(fbm(x / 13.0, y / 7.0, 404, 3) - 0.5);
        // The variable net is the distance of the noise from 0.5, so small values trace thin
        // contour lines that join into a mesh. The blend is 0.55 on the contour and drops to 0 at
        // a distance of 0.035. The depth factor reaches 0 at t = 1 / 1.8, about y = 180, and max
        // keeps it from going negative below that.
        if (net < 0.035)
            c = mix(c, look.ray, (0.035 - net) / 0.035 * 0.55 * std::max(0.0, 1 - t * 1.8));
        // Brightens the top eight rows as the surface seen from below. The steady part falls from
        // 0.35 at y = 0 to 0.175 at y = 4, and the noise breaks up the edge.
        if (y < 8)
            c = mix(c, look.ray, 0.35 * (1 - y / 8.0) + 0.2 * fbm(x / 6.0, y, 405, 2));
        return c;
    });
    // Distant reef.
    QPainterPath far;
    far.moveTo(0, 260);
    for (int x = 0; x <= 324; x += 2)
        far.lineTo(x, ridge(x, 226, 44, 30, 406));
    far.lineTo(324, 260);
    far.closeSubpath();
    // Blends just over half of a brightened deep colour over the water already there, so the
    // gradient and rays still show through and the reef looks hazy and far away. This needs the
    // water pass above to have finished.
    shadeInside(img, far, [&](int x, int y, QColor old) {
        return mix(old, scaled(look.deep, 1.25 + 0.3 * fbm(x / 6.0, y / 6.0, 407, 3)), 0.55);
    });
}

// Fills everything from sandLine down to the bottom edge. The step of 3 divides 324 exactly, so
// the last sample lands on the right edge and leaves no gap there.
void sand(QImage& img, const Look& look)
{
    QPainterPath floor;
    floor.moveTo(0, sandLine(0));
    for (int x = 0; x <= 324; x += 3)
        floor.lineTo(x, sandLine(x));
    floor.lineTo(324, 324);
    floor.lineTo(0, 324);
    floor.closeSubpath();
    shadeInside(img, floor, [&](int x, int y, QColor) {
        // Diagonal stripes whose phase is pushed around by the noise; without the noise term they
        // would be straight, evenly spaced lines.
        const double ripples = std::sin(x / 4.0 + y / 2.5 + fbm(x / 20.0, y / 10.0, 411, 3) * 8);
        QColor c = mix(QColor(200, 180, 130), QColor(240, 226, 180), 0.5 + 0.3 * ripples + 0.3 * (fbm(x / 3.0, y / 3.0, 412, 2) - 0.5));
        // Dappled light and darker patches of weed.
        c = scaled(c, 0.78 + (y - 250) / 400.0 + 0.35 * fbm(x / 22.0, y / 14.0, 413, 3));
        // The light comes last, over the finished sand colour. Before it, the brightness term
        // rises from 0.78 at y = 250 to about 0.97 at the bottom, which makes the foreground sand
        // brighter than the sand further back.
        return look.light.apply(c);
    });
}

// Textures any closed outline as stone. Base tone, pits and algae each take their own seed (seed,
// seed + 1, seed + 2), so that the three patterns do not line up with each other.
void rock(QImage& img, const QPainterPath& shape, const Look& look, uint32_t seed)
{
    shadeInside(img, shape, [&](int x, int y, QColor) {
        const double n = fbm(x / 8.0, y / 8.0, seed, 5);
        const double holes = fbm(x / 4.0, y / 4.0, seed + 1, 3);
        QColor c = mix(QColor(90, 76, 80), QColor(160, 140, 126), n);
        if (holes < 0.3)
            c = scaled(c, 0.6);
        // Encrusting algae in patches.
        const double algae = fbm(x / 12.0, y / 12.0, seed + 2, 3);
        // The blend starts from zero at the threshold, so patches have soft edges: noise of 0.7
        // gives only 0.2 of the pink.
        if (algae > 0.6)
            c = mix(c, QColor(180, 90, 140), (algae - 0.6) * 2);
        return look.light.apply(c);
    });
}

// Draws one segment, then calls itself for each fork from its end point. Angles are in radians
// with y downwards, so about -1.57 is straight up. Depth must start at 0 or more, because
// recursion stops only on exactly 0. Depth 3 with width 5 gives segments of width 5, 3.75, 2.8 and
// 2.1. The painter's pen and brush are not restored, so callers must set their own afterwards.
void branchCoral(QPainter& p, const QPointF& at, double angle, double length, double width, int depth, const QColor& colour, Rng& rng)
{
    const QPointF end(at.x() + length * std::cos(angle), at.y() + length * std::sin(angle));
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at, end);
    // A tip gets a lighter round bud, 1.4 times as wide as its branch. This leaves the painter
    // without a pen, which is why each segment sets its pen again before drawing.
    if (depth == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(scaled(colour, 1.3));
        p.drawEllipse(end, width * 0.7, width * 0.7);
        return;
    }
    const int forks = rng.between(2, 3);
    for (int i = 0; i < forks; ++i) {
        // The three draws are separate statements, which fixes their order. Written as arguments
        // of the call below, their evaluation order would be unspecified in C++, and the coral's
        // shape could differ between compilers.
        const double tint = rng.range(0.9, 1.1);
        const double shorter = rng.range(0.6, 0.8);
        const double turn = rng.range(-0.7, 0.7);
        branchCoral(p, end, angle + turn, length * shorter, width * 0.75, depth - 1, scaled(colour, tint), rng);
    }
}

// Draws a dome whose flat base is centred on c. The control points sit 1.3 * ry above the base,
// and a cubic reaches three quarters of that, so the top is about 0.98 * ry high: 19.5 pixels for
// ry = 20.
void brainCoral(QImage& img, const QPointF& c, double rx, double ry, const Look& look, uint32_t seed)
{
    QPainterPath dome;
    dome.moveTo(c.x() - rx, c.y());
    dome.cubicTo(c.x() - rx, c.y() - ry * 1.3, c.x() + rx, c.y() - ry * 1.3, c.x() + rx, c.y());
    dome.closeSubpath();
    shadeInside(img, dome, [&](int x, int y, QColor) {
        // Distance from the noise's middle value, as for the caustics in water: the narrow band
        // below 0.05 becomes the winding dark grooves.
        const double maze = std::abs(fbm(x / 5.0, y / 5.0, seed, 3) - 0.5);
        // Vertical shading from 1.15 at the height c.y - ry down to 0.75 at the base, since ry /
        // (2.5 * ry) = 0.4.
        const double shadeY = 1.15 - (y - (c.y() - ry)) / (ry * 2.5);
        QColor col = maze < 0.05 ? QColor(120, 110, 50) : QColor(206, 196, 110);
        return look.light.apply(scaled(col, shadeY * (0.9 + 0.2 * fbm(x / 3.0, y / 3.0, seed + 3, 2))));
    });
}

void fanCoral(QPainter& p, const QPointF& base, double size, const QColor& colour)
{
    p.save();
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 11; ++i) {
        // Vein 5 points straight up and the others open out by 0.13 radians each, so the outermost
        // lean 0.65 radians, about 37 degrees, to either side.
        const double a = -M_PI / 2 + (i - 5) * 0.13;
        QPainterPath vein;
        vein.moveTo(base);
        // The control point goes further vertically (0.5) than horizontally (0.4), so a slanted
        // vein leaves the base steeply and then bends outwards.
        vein.quadTo(base + QPointF(size * 0.4 * std::cos(a), size * 0.5 * std::sin(a)),
                    base + QPointF(size * std::cos(a), size * std::sin(a)));
        p.drawPath(vein);
    }
    p.setPen(QPen(scaled(colour, 0.8), 0.6));
    // Cross ribs as concentric arcs. Qt measures arc angles in sixteenths of a degree,
    // anticlockwise from three o'clock, so each runs from 20 to 160 degrees. At r = 6 the radius
    // equals size and the arc passes through the vein tips.
    for (int r = 1; r <= 6; ++r)
        p.drawArc(QRectF(base.x() - size * r / 6, base.y() - size * r / 6, size * r / 3, size * r / 3), 20 * 16, 140 * 16);
    p.restore();
}

// Draws three strands 7 pixels apart, each ending 14 pixels lower and painted a little lighter
// than the one before. Both loops walk upwards, so bottom has to be the larger y.
void kelp(QPainter& p, double x, double bottom, double top, const QColor& colour, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    for (int strand = 0; strand < 3; ++strand) {
        QPainterPath path;
        const double x0 = x + strand * 7;
        path.moveTo(x0, bottom);
        for (double y = bottom; y > top + strand * 14; y -= 6)
            path.lineTo(x0 + 6 * std::sin(y / 16.0 + strand), y);
        p.setPen(QPen(scaled(colour, 0.9 + strand * 0.1), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(scaled(colour, 1.15));
        for (double y = bottom - 10; y > top + strand * 14 + 8; y -= 14) {
            // Repeats the sway formula of the stem so that each blade sits on it; change the two
            // together or the blades come loose.
            const double cx = x0 + 6 * std::sin(y / 16.0 + strand);
            // The divisor equals the loop step, so consecutive blades switch sides: y = 290 gives
            // 20 and goes right, y = 276 gives 19 and goes left.
            const bool left = int(y / 14) % 2;
            p.drawEllipse(QPointF(cx + (left ? -5 : 5), y), 5, 2.2 + rng.range(0, 1));
        }
    }
    p.restore();
}

// Draws a fish centred on the given point. The body is length long, from -0.5 to 0.5 of it, and
// the tail reaches back to -0.7. Colours are used as passed, so the caller applies the light; the
// eye keeps fixed colours.
void fish(QPainter& p, const QPointF& at, double length, bool facingRight, const QColor& body, const QColor& fin,
          const QColor& stripe, int stripes)
{
    p.save();
    p.translate(at);
    // Everything below is drawn facing right; mirroring the x axis turns the whole fish, including
    // the eye and stripes.
    if (!facingRight)
        p.scale(-1, 1);
    const double h = length * 0.42;
    p.setPen(Qt::NoPen);
    p.setBrush(fin);
    // Tail and back fin go down before the body, which then covers their roots.
    p.drawPolygon(QPolygonF({QPointF(-length * 0.42, 0), QPointF(-length * 0.7, -h * 0.6), QPointF(-length * 0.62, 0),
                             QPointF(-length * 0.7, h * 0.6)}));
    p.drawPolygon(QPolygonF({QPointF(-length * 0.1, -h * 0.45), QPointF(length * 0.1, -h * 0.85), QPointF(length * 0.2, -h * 0.4)}));
    QPainterPath shape;
    shape.addEllipse(QPointF(0, 0), length * 0.5, h * 0.55);
    QLinearGradient g(0, -h * 0.55, 0, h * 0.55);
    g.setColorAt(0, scaled(body, 1.2));
    g.setColorAt(1, scaled(body, 0.8));
    p.setBrush(g);
    p.drawPath(shape);
    // Stripes are plain rectangles taller than the fish, and this clip trims them to the body. It
    // must be lifted before the eye is drawn.
    p.setClipPath(shape);
    // Stripe centres lie at 0.22, -0.08 and -0.38 of the length. A fourth would fall at -0.68,
    // behind the body, so more than three adds nothing visible, and 0 gives a plain fish.
    for (int i = 0; i < stripes; ++i)
        p.fillRect(QRectF(length * (0.22 - 0.3 * i) - length * 0.05, -h, length * 0.1, 2 * h), stripe);
    p.setClipping(false);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(length * 0.3, -h * 0.12), length * 0.08, length * 0.08);
    p.setBrush(QColor(20, 20, 30));
    p.drawEllipse(QPointF(length * 0.32, -h * 0.12), length * 0.045, length * 0.045);
    p.restore();
}

void turtle(QPainter& p, const QPointF& at, const Look& look)
{
    p.save();
    p.translate(at);
    // A negative angle turns anticlockwise in Qt, so the head, at positive x, tilts upwards. The
    // shell is drawn after the limbs to hide where they join.
    p.rotate(-12);
    p.setPen(Qt::NoPen);
    const QColor skin = look.light.apply(QColor(120, 160, 110));
    p.setBrush(skin);
    p.drawEllipse(QPointF(30, -2), 9, 7);                                   // head
    p.drawEllipse(QRectF(6, -28, 14, 30));                                  // front flipper
    p.drawPolygon(QPolygonF({QPointF(14, -8), QPointF(30, -30), QPointF(20, -6)}));
    p.drawPolygon(QPolygonF({QPointF(-16, 8), QPointF(-30, 22), QPointF(-12, 12)}));
    p.drawPolygon(QPolygonF({QPointF(10, 8), QPointF(24, 24), QPointF(4, 12)}));
    QRadialGradient shell(QPointF(-4, -6), 30);
    shell.setColorAt(0, look.light.apply(QColor(170, 130, 70)));
    shell.setColorAt(1, look.light.apply(QColor(90, 66, 40)));
    p.setBrush(shell);
    p.drawEllipse(QPointF(0, 0), 24, 15);
    p.setPen(QPen(look.light.apply(QColor(60, 44, 30)), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(-8, -6), QPointF(2, -9), QPointF(10, -4), QPointF(6, 5), QPointF(-6, 5)}));
    p.drawLine(QPointF(-8, -6), QPointF(-20, -6));
    p.drawLine(QPointF(10, -4), QPointF(20, -5));
    p.drawLine(QPointF(6, 5), QPointF(14, 11));
    p.drawLine(QPointF(-6, 5), QPointF(-14, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(34, -4), 1.6, 1.6);
    p.restore();
}

void jellyfish(QPainter& p, const QPointF& c, double r, const QColor& colour)
{
    // The halo is painted first so that the bell and tentacles stay sharp on top of it.
    glow(p, c, r * 3, colour, 0.7);
    p.save();
    QColor bell = colour;
    bell.setAlpha(200);
    p.setPen(Qt::NoPen);
    p.setBrush(bell);
    // The upper half of a circle, with its flat edge at c.y, where the tentacles begin.
    p.drawChord(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    p.setPen(QPen(QColor(colour.red(), colour.green(), colour.blue(), 160), 0.9));
    for (int i = 0; i < 5; ++i) {
        QPainterPath t;
        // Spreads the five tentacles from -0.8r to 0.8r in steps of 0.4r, just inside the rim of
        // the bell.
        const double x = c.x() - r * 0.8 + i * r * 0.4;
        t.moveTo(x, c.y());
        t.cubicTo(x - 3, c.y() + r, x + 3, c.y() + r * 1.6, x - 1, c.y() + r * 2.4);
        p.drawPath(t);
    }
    p.restore();
}

void bubbles(QPainter& p, double x, double bottom, int count, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    p.setBrush(QColor(255, 255, 255, 40));
    p.setPen(QPen(QColor(240, 255, 255, 170), 0.8));
    double y = bottom;
    for (int i = 0; i < count; ++i) {
        // Bubbles swell as they rise, gaining one pixel of radius for every 70 pixels climbed.
        const double r = 1.2 + (bottom - y) / 70.0 + rng.range(0, 1);
        p.drawEllipse(QPointF(x + 4 * std::sin(y / 11.0) + rng.range(-2, 2), y), r, r);
        y -= rng.range(7, 16);
    }
    p.restore();
}

// Drawn from back to front: glow, lid, gold, gems, box, then loose coins. The front of the box
// must follow the gold, because it hides the lower part of the heap. There is no Look parameter,
// so the colours here are unaffected by the variant's light.
void chest(QPainter& p, const QPointF& at)
{
    p.save();
    p.translate(at);
    glow(p, QPointF(0, -20), 90, QColor(255, 220, 120), 1.0);
    p.setPen(Qt::NoPen);
    // Lid, thrown open.
    QLinearGradient lid(0, -56, 0, -26);
    lid.setColorAt(0, QColor(160, 90, 40));
    lid.setColorAt(1, QColor(100, 54, 24));
    p.setBrush(lid);
    p.drawRoundedRect(QRectF(-34, -58, 68, 30), 10, 10);
    p.setBrush(QColor(220, 180, 70));
    p.drawRect(QRectF(-34, -36, 68, 4));
    p.drawRect(QRectF(-22, -58, 5, 30));
    p.drawRect(QRectF(17, -58, 5, 30));
    // Gold heaped inside.
    Rng rng(451);
    for (int i = 0; i < 60; ++i) {
        const double x = rng.range(-30, 30);
        // The random height shrinks towards the sides, which shapes a mound: coins reach up to 12
        // above the rim in the middle but only 12 * 0.25 = 3 at x = 30.
        const QPointF c(x, -24 - rng.range(0, 12) * (1 - std::abs(x) / 40.0));
        QRadialGradient g(c + QPointF(-1, -1), 4);
        g.setColorAt(0, QColor(255, 246, 170));
        g.setColorAt(1, QColor(210, 150, 30));
        p.setBrush(g);
        p.drawEllipse(c, 3.6, 2.6);
    }
    static const QColor gems[] = {QColor(230, 30, 60), QColor(40, 200, 120), QColor(60, 120, 250), QColor(190, 80, 230)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(gems[i]);
        fillStar(p, QPointF(-24 + i * 16, -30 - (i % 2) * 5), 4.5, 3, 6);
    }
    // Box.
    QLinearGradient box(0, -26, 0, 10);
    box.setColorAt(0, QColor(150, 86, 40));
    box.setColorAt(1, QColor(90, 48, 20));
    p.setBrush(box);
    p.drawRect(QRectF(-36, -24, 72, 34));
    p.setBrush(QColor(220, 180, 70));
    p.drawRect(QRectF(-36, -24, 72, 4));
    p.drawRect(QRectF(-24, -24, 5, 34));
    p.drawRect(QRectF(19, -24, 5, 34));
    p.drawRect(QRectF(-6, -16, 12, 12));
    p.setBrush(QColor(60, 30, 10));
    p.drawEllipse(QPointF(0, -11), 2, 2.5);
    // Coins spilled on the sand.
    for (int i = 0; i < 16; ++i) {
        // Continues the generator used for the heap, so changing the number of heaped coins also
        // moves the spilled ones.
        const QPointF c = rng.point(-60, 60, 4, 24);
        p.setBrush(QColor(240, 200, 70));
        p.drawEllipse(c, 3.4, 1.8);
    }
    p.restore();
}

void crab(QPainter& p, const QPointF& at, const Look& look)
{
    p.save();
    p.translate(at);
    const QColor shell = look.light.apply(QColor(220, 70, 50));
    p.setPen(QPen(shell, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int side : {-1, 1})
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(side * 5, 1 + i * 1.5), QPointF(side * (11 + i), 5 + i * 2));
    p.drawLine(QPointF(-5, -2), QPointF(-9, -8));
    p.drawLine(QPointF(5, -2), QPointF(9, -8));
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawEllipse(QPointF(0, 0), 8, 5);
    // Each claw is a 300 degree pie, leaving a 60 degree gap as the pincer's mouth. The second
    // starts at -120 so that it mirrors the first, and both gaps face down and inwards.
    p.drawPie(QRectF(-13, -13, 8, 8), 0, 300 * 16);
    p.drawPie(QRectF(5, -13, 8, 8), -120 * 16, 300 * 16);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(-2.5, -4.5), 1.2, 1.2);
    p.drawEllipse(QPointF(2.5, -4.5), 1.2, 1.2);
    p.restore();
}

void urchin(QPainter& p, const QPointF& at, const Look& look)
{
    p.save();
    p.setPen(QPen(look.light.apply(QColor(50, 30, 70)), 0.9));
    for (int i = 0; i < 24; ++i) {
        // Dividing by 23 for 24 spines puts the first at pi and the last at 2 pi. With y downwards
        // that is the upper half, so no spine points into the sand.
        const double a = M_PI + i * M_PI / 23;
        p.drawLine(at, at + QPointF(12 * std::cos(a), 10 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(look.light.apply(QColor(80, 40, 100)));
    p.drawChord(QRectF(at.x() - 7, at.y() - 6, 14, 12), 0, 180 * 16);
    p.restore();
}

// A little boat seen from below, riding on the surface.
void hullAbove(QPainter& p, const Look& look)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(look.light.apply(QColor(40, 50, 70)));
    QPainterPath hull;
    // Coordinates are absolute: the hull hangs from y = 0, the top edge of the picture serving as
    // the water surface.
    hull.moveTo(236, 0);
    hull.lineTo(306, 0);
    hull.quadTo(300, 12, 284, 14);
    hull.lineTo(250, 14);
    hull.quadTo(240, 10, 236, 0);
    p.drawPath(hull);
    p.setBrush(look.light.apply(QColor(170, 60, 50)));
    p.drawRect(QRectF(242, 0, 60, 3));
    p.setPen(QPen(look.light.apply(QColor(120, 110, 90)), 1));
    p.drawLine(QPointF(296, 13), QPointF(306, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(look.light.apply(QColor(90, 90, 100)));
    p.drawPolygon(QPolygonF({QPointF(306, 60), QPointF(300, 66), QPointF(304, 56), QPointF(310, 62)}));
    p.restore();
}

void pearlClam(QPainter& p, const QPointF& at, const Look& look)
{
    p.save();
    p.setPen(QPen(look.light.apply(QColor(110, 90, 120)), 0.8));
    p.setBrush(look.light.apply(QColor(190, 170, 200)));
    p.drawChord(QRectF(at.x() - 11, at.y() - 12, 22, 20), 20 * 16, 140 * 16);
    p.drawChord(QRectF(at.x() - 11, at.y() - 4, 22, 12), 180 * 16, 180 * 16);
    // Placed after the shells and before the pearl, so the halo lights the shells while the pearl
    // stays crisp.
    if (look.night)
        glow(p, at, 16, QColor(220, 240, 255), 1.0);
    p.setPen(Qt::NoPen);
    QRadialGradient pearl(at + QPointF(-1, -1), 4);
    pearl.setColorAt(0, QColor(255, 255, 255));
    // At night the rim colour bypasses the light and is not dimmed, so the pearl appears to shine
    // by itself.
    pearl.setColorAt(1, look.night ? QColor(200, 230, 255) : look.light.apply(QColor(210, 200, 220)));
    p.setBrush(pearl);
    p.drawEllipse(at, 3.5, 3.5);
    p.restore();
}

// Adds the small objects that appear in every variant. It runs after the chest, so the crab and
// shells lie in front of it.
void seaFloorDetails(QPainter& p, const Look& look)
{
    pearlClam(p, QPointF(302, 306), look);
    crab(p, QPointF(190, 306), look);
    urchin(p, QPointF(136, 318), look);
    p.save();
    p.setPen(Qt::NoPen);
    // Starfish and shells on the sand.
    p.setBrush(look.light.apply(QColor(240, 110, 60)));
    fillStar(p, QPointF(118, 300), 9, 3.6, 5, 0.3);
    p.setBrush(look.light.apply(QColor(200, 60, 120)));
    fillStar(p, QPointF(262, 312), 7, 2.8, 5, 0.1);
    for (const QPointF& s : {QPointF(90, 316), QPointF(236, 296), QPointF(150, 316)}) {
        p.setBrush(look.light.apply(QColor(250, 230, 220)));
        p.drawChord(QRectF(s.x() - 5, s.y() - 4, 10, 10), 0, 180 * 16);
        p.setPen(QPen(look.light.apply(QColor(200, 150, 140)), 0.6));
        // Five ribs fan out from the middle of the shell's flat edge, which is at s.y + 1 because
        // the chord's rectangle spans s.y - 4 to s.y + 6.
        for (int i = -2; i <= 2; ++i)
            p.drawLine(s + QPointF(0, 1), s + QPointF(i * 2, -3));
        // Clears the rib pen, or the next shell's chord would be drawn with an outline.
        p.setPen(Qt::NoPen);
    }
    p.restore();
}

} // namespace

// Builds the 324 by 324 picture from back to front, so the order of calls decides what covers
// what. The passes working on img directly (water, sand, rock, brainCoral) come before the painter
// is opened, and grain runs after it has ended. The random generators take fixed seeds, so their
// sequences repeat on each run.
QImage reefPicture(Variant v)
{
    const Look look = lookFor(v);
    QImage img = canvas(324, 324);
    water(img, look);
    sand(img, look);

    QPainterPath leftRock;
    leftRock.moveTo(0, 170);
    leftRock.cubicTo(40, 150, 80, 180, 96, 230);
    leftRock.cubicTo(104, 260, 90, 280, 70, 290);
    leftRock.lineTo(0, 296);
    leftRock.closeSubpath();
    rock(img, leftRock, look, 421);
    QPainterPath rightRock;
    rightRock.moveTo(226, 280);
    rightRock.cubicTo(232, 236, 262, 204, 300, 200);
    rightRock.cubicTo(316, 198, 324, 204, 324, 210);
    rightRock.lineTo(324, 290);
    rightRock.closeSubpath();
    rock(img, rightRock, look, 422);
    brainCoral(img, QPointF(150, 272), 26, 20, look, 431);
    brainCoral(img, QPointF(30, 172), 18, 12, look, 432);

    QPainter p(&img);
    smooth(p);
    if (look.night) {
        glow(p, QPointF(250, -10), 120, QColor(170, 200, 255), 0.6);
        // This generator is local to the night block. The corals below use another, seeded
        // separately, so they keep the same shapes in all variants.
        Rng rng(441);
        for (int i = 0; i < 90; ++i) {
            const double size = rng.range(1.5, 3);
            glow(p, rng.point(0, 324, 0, 324), size, QColor(120, 255, 220), 0.8);
        }
    }
    kelp(p, 10, 300, 36, look.light.apply(QColor(70, 150, 60)), 451);
    kelp(p, 300, 206, 70, look.light.apply(QColor(110, 150, 50)), 452);
    // The four corals share this generator in turn; changing the depth or forks of one reshapes
    // those after it.
    Rng rng(461);
    branchCoral(p, QPointF(60, 170), -1.6, 20, 5, 3, look.light.apply(QColor(250, 120, 150)), rng);
    branchCoral(p, QPointF(270, 206), -1.4, 18, 4.5, 3, look.light.apply(QColor(250, 150, 60)), rng);
    branchCoral(p, QPointF(206, 290), -1.7, 16, 4, 3, look.light.apply(QColor(170, 90, 230)), rng);
    branchCoral(p, QPointF(86, 300), -1.5, 14, 4, 3, look.light.apply(QColor(240, 80, 80)), rng);
    fanCoral(p, QPointF(246, 252), 36, look.light.apply(QColor(200, 70, 160)));
    fanCoral(p, QPointF(40, 298), 26, look.light.apply(QColor(240, 160, 60)));
    // Tube sponges.
    for (int i = 0; i < 3; ++i) {
        QLinearGradient g(112 + i * 9, 0, 120 + i * 9, 0);
        g.setColorAt(0, look.light.apply(QColor(240, 170, 60)));
        g.setColorAt(1, look.light.apply(QColor(180, 100, 30)));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // The first two tubes both end at y = 266 (236 + 30 and 226 + 40). The extra 16 lowers the
        // third to start at 232 and end at 282. The opening below repeats the same offset and must
        // change with it.
        p.drawRoundedRect(QRectF(112 + i * 9, 236 - i * 10 + (i == 2 ? 16 : 0), 8, 30 + i * 10), 3, 3);
        p.setBrush(look.light.apply(QColor(120, 60, 20)));
        p.drawEllipse(QPointF(116 + i * 9, 237 - i * 10 + (i == 2 ? 16 : 0)), 3, 1.4);
    }
    // Anemone with its clownfish.
    p.setPen(QPen(look.light.apply(QColor(230, 150, 200)), 2.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 16; ++i) {
        // Sixteen tentacles over fifteen gaps, from -pi to 0, fan across the upper half and
        // include both horizontal ends.
        const double a = -M_PI + i * M_PI / 15;
        p.drawLine(QPointF(196, 246), QPointF(196 + 16 * std::cos(a), 246 + 14 * std::sin(a)));
    }
    // A second anemone on the right-hand rock; it glows at night.
    if (look.night)
        glow(p, QPointF(298, 236), 26, QColor(90, 255, 220), 0.9);
    // The night colour skips light.apply, keeping the tentacles as bright as their halo.
    p.setPen(QPen(look.night ? QColor(150, 255, 230) : look.light.apply(QColor(120, 220, 200)), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 13; ++i) {
        const double a = -M_PI + i * M_PI / 12;
        p.drawLine(QPointF(298, 240), QPointF(298 + 13 * std::cos(a), 240 + 12 * std::sin(a)));
    }
    // The pair sits on either side of the anemone at x = 196, each fish facing it.
    fish(p, QPointF(176, 236), 16, true, look.light.apply(QColor(250, 120, 30)), look.light.apply(QColor(240, 100, 20)),
         look.light.apply(QColor(250, 250, 250)), 3);
    fish(p, QPointF(214, 228), 13, false, look.light.apply(QColor(250, 120, 30)), look.light.apply(QColor(240, 100, 20)),
         look.light.apply(QColor(250, 250, 250)), 3);

    if (look.treasure)
        chest(p, QPointF(170, 300));
    seaFloorDetails(p, look);
    turtle(p, QPointF(226, 74), look);
    hullAbove(p, look);
    // Centred above the top edge, so only the lower part of the glow shows. It appears in both
    // variants that are not night.
    if (!look.night)
        glow(p, QPointF(44, -6), 60, QColor(255, 255, 230), 0.8);
    // A school of small fish sweeping across the upper left.
    Rng school(471);
    for (int i = 0; i < 26; ++i) {
        const double t = i / 26.0;
        // The path runs right while sin(3t) dips it from y = 50 to 90 near t = 0.52 and brings it
        // back to about 60. The random offset scatters fish around that line; they face right, so
        // the largest t is the head.
        const QPointF c = QPointF(24 + 140 * t, 50 + 40 * std::sin(t * 3)) + school.point(-10, 10, -12, 12);
        // The school shades from silver-blue at its head to gold at its tail.
        fish(p, c, school.range(7, 10), true, look.light.apply(mix(QColor(250, 214, 110), QColor(170, 200, 230), t)),
             look.light.apply(mix(QColor(240, 160, 70), QColor(120, 160, 210), t)), look.light.apply(QColor(60, 110, 190)), 1);
    }
    fish(p, QPointF(150, 150), 24, false, look.light.apply(QColor(250, 220, 40)), look.light.apply(QColor(240, 200, 30)),
         look.light.apply(QColor(250, 230, 80)), 0);
    fish(p, QPointF(268, 146), 26, true, look.light.apply(QColor(40, 90, 220)), look.light.apply(QColor(20, 40, 120)),
         look.light.apply(QColor(250, 220, 40)), 1);
    fish(p, QPointF(110, 206), 22, true, look.light.apply(QColor(240, 240, 230)), look.light.apply(QColor(250, 220, 90)),
         look.light.apply(QColor(30, 30, 40)), 3);
    fish(p, QPointF(60, 120), 18, false, look.light.apply(QColor(230, 80, 120)), look.light.apply(QColor(250, 150, 60)),
         look.light.apply(QColor(250, 220, 90)), 2);
    fish(p, QPointF(200, 190), 15, true, look.light.apply(QColor(120, 220, 120)), look.light.apply(QColor(60, 160, 200)),
         look.light.apply(QColor(250, 120, 180)), 2);
    fish(p, QPointF(132, 186), 18, true, look.light.apply(QColor(150, 70, 200)), look.light.apply(QColor(250, 220, 40)),
         look.light.apply(QColor(250, 220, 40)), 1);
    fish(p, QPointF(244, 182), 24, false, look.light.apply(QColor(80, 200, 170)), look.light.apply(QColor(240, 110, 160)),
         look.light.apply(QColor(240, 110, 160)), 2);
    bubbles(p, 88, 230, 12, 481);
    bubbles(p, 292, 190, 10, 482);
    bubbles(p, 176, 110, 6, 483);
    // Drawn after the fish and bubbles, so the halos spill over them. The colours are passed
    // without the light, which keeps the creatures luminous.
    if (look.night) {
        jellyfish(p, QPointF(120, 70), 12, QColor(255, 140, 220));
        jellyfish(p, QPointF(300, 40), 9, QColor(120, 230, 255));
        jellyfish(p, QPointF(40, 240), 8, QColor(190, 150, 255));
        jellyfish(p, QPointF(238, 124), 6, QColor(200, 255, 140));
        jellyfish(p, QPointF(124, 124), 5, QColor(255, 200, 120));
    }
    if (look.treasure) {
        sparkles(p, QRectF(100, 200, 150, 120), 30, QColor(255, 246, 200), 491);
        sparkles(p, QRectF(0, 0, 324, 160), 16, QColor(255, 255, 255), 492);
        // An extra fish only for this variant, in raw colours that the variant's light does not
        // tint.
        fish(p, QPointF(280, 260), 20, false, QColor(250, 200, 60), QColor(240, 120, 60), QColor(250, 80, 80), 2);
    }
    // The painter must let go of the image before grain changes its pixels directly. Coming last,
    // the grain covers painted shapes and shaded areas alike.
    p.end();
    grain(img, 0.035, 8);
    return img;
}

} // namespace gen
