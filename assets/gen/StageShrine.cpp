// Stage 3: a shrine among cherry trees below a snow-capped cone. Main: a
// spring day. Alternate: the same shrine by moonlight. Reveal: the blossom
// festival at sunset, lanterns lit and petals in the air.

#include "Stages.h"

#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Paints the 324 by 324 shrine scene for one variant. lookFor turns the variant into a Look, and
// the painters below take it and tint most colours through light or blossomLight, while lamps and
// glows use plain colours so that they stay bright. shrinePicture works from back to front: sky,
// sun or moon, mountain, ground, then the objects, so a later call covers an earlier one. Mountain
// and ground are computed per pixel on the image and the rest goes through a QPainter, so no
// painter may be open while those two run. Random placement comes from fixed seeds.
constexpr int kHorizon = 168;

// lookFor fills this by position, so the order of the fields matters. The two flags share a type
// and so do the two lights, which means that swapping either pair would still compile but change
// the pictures.
struct Look {
    bool night;
    bool festival;
    Light light;
    Light blossomLight;   // blossoms keep their glow at night
    SkyLook sky;
};

// At most one of night and festival is set, and Main sets neither, so the painters treat "neither
// flag" as daytime. Main also leaves both lights at their defaults.
Look lookFor(Variant v)
{
    switch (v) {
    case Variant::Main:
        return {false, false, {}, {},
                {QColor(80, 150, 226), QColor(214, 232, 246), QColor(255, 255, 255), QColor(190, 200, 226), 0.35, 301,
                 {250, 30}, QColor(255, 255, 245), 140}};
    case Variant::Alternate:
        return {true, false, {0.6, QColor(40, 50, 120), 0.3}, {0.8, QColor(90, 90, 170), 0.2},
                {QColor(8, 14, 46), QColor(40, 52, 104), QColor(120, 126, 170), QColor(30, 34, 70), 0.3, 302,
                 {252, 46}, QColor(150, 170, 230), 120}};
    case Variant::Reveal:
        return {false, true, {0.95, QColor(255, 150, 110), 0.22}, {1.0, QColor(255, 170, 150), 0.12},
                {QColor(90, 70, 150), QColor(255, 180, 120), QColor(255, 214, 190), QColor(190, 110, 140), 0.4, 303,
                 {200, 150}, QColor(255, 220, 150), 190}};
    }
    // Reached only for a value that none of the cases names.
    return {};
}

// Works straight on the pixels in two layers, first the cone and then the hills that hide its
// foot. The horizon colour of the sky is mixed into the rock, so the cone changes with the variant
// even before the light is applied.
void mountain(QImage& img, const Look& look)
{
    QPainterPath cone;
    cone.moveTo(20, kHorizon);
    cone.cubicTo(120, 130, 170, 80, 192, 64);
    cone.quadTo(210, 58, 228, 64);
    // The right foot ends at x = 404, well past the 324 wide canvas, so the slope runs out of the
    // picture instead of meeting the ground inside it.
    cone.cubicTo(250, 80, 300, 130, 324 + 80, kHorizon);
    cone.closeSubpath();
    shadeInside(img, cone, [&](int x, int y, QColor) {
        const double n = fbm(x / 10.0, y / 14.0, 311, 4);
        // The summit lies around x = 210, so this test splits the cone into a lighter left face
        // and a darker right one. The snow below uses the same split and has to move with it.
        QColor rock = mix(QColor(70, 90, 140), QColor(110, 130, 180), n * 0.7 + (x > 209 ? -0.15 : 0.1));
        // Snow reaching down the gullies in tapering fingers.
        const double finger = std::pow(1.0 - std::abs(std::sin(x / 6.0 + 3 * fbm(x / 30.0, 0.3, 313, 2))), 4.0);
        const double snowLine = 88 + 10 * fbm(x / 12.0, 0.5, 314, 3) + 34 * finger * fbm(x / 9.0, 1.5, 317, 2)
                              + 3 * fbm(x / 2.0, y / 4.0, 312, 2);
        // y grows downwards, so a larger snowLine means lower snow. The edge fades over four
        // pixels: two pixels above the line the snow is mixed in by half, from four pixels up it
        // is complete.
        if (y < snowLine)
            rock = mix(rock, mix(QColor(240, 244, 252), QColor(196, 206, 232), (x > 209 ? 0.6 : 0.1) + n * 0.3),
                       std::clamp((snowLine - y) / 4.0, 0.0, 1.0));
        // Haze starts at y = 110 and is capped at 0.45, which it reaches at y = 155. At y = 130 it
        // is 0.2.
        rock = mix(rock, look.sky.horizon, std::clamp((y - 110) / 100.0, 0.0, 0.45));
        return look.light.apply(rock);
    });
    // Wooded hills at the foot.
    QPainterPath hills;
    hills.moveTo(0, kHorizon + 12);
    for (int x = 0; x <= 324; x += 2)
        hills.lineTo(x, ridge(x, kHorizon + 6, 34, 28, 314));
    // The hills go down to y = 230 while the ground starts at 222. The overlap leaves no strip of
    // sky between them, and ground, which runs later, covers it.
    hills.lineTo(324, 230);
    hills.lineTo(0, 230);
    hills.closeSubpath();
    shadeInside(img, hills, [&](int x, int y, QColor) {
        const double n = fbm(x / 5.0, y / 5.0, 315, 5);
        const double bumps = fbm(x / 12.0, y / 10.0, 316, 3);
        QColor c = mix(QColor(34, 80, 50), QColor(90, 140, 70), n * 0.6 + bumps * 0.6 - 0.1);
        // Darkens downwards, from 1.1 at y = 140 to about 0.75 at y = 230.
        return look.light.apply(scaled(c, 1.1 - (y - 140) / 260.0));
    });
}

// Lanterns along a pilgrims' path across the wooded hills: posts by day, lights by night.
void hillLanterns(QPainter& p, const Look& look)
{
    p.save();
    p.setPen(Qt::NoPen);
    // Fifteen posts 22.5 apart run from x = 6 to x = 321, so the row spans the canvas. Changing
    // the spacing means changing the count too.
    for (int i = 0; i < 15; ++i) {
        const double x = 6 + i * 22.5;
        const double y = 206 - 16 * std::sin(x / 60.0) + (i % 3) * 2;
        if (look.night || look.festival) {
            // The lit lanterns skip look.light, since the night tint would dim the very things
            // that give light. The daytime posts do go through it.
            glow(p, QPointF(x, y), 9, QColor(255, 190, 100), 0.9);
            p.setBrush(QColor(255, 230, 160));
            p.drawEllipse(QPointF(x, y), 1.6, 1.6);
        } else {
            p.setBrush(look.light.apply(QColor(200, 60, 40)));
            p.drawRect(QRectF(x - 1, y - 2, 2, 5));
        }
    }
    p.restore();
}

// Draws one roof whose eaves line is y and whose tips are half away from cx. The control points
// near y - 1 make each slope sag before it rises to the tip: with depth 7 the ridge is at y - 7
// and the tips at y - 5.6. It sets the brush but not the pen, so the caller must have switched the
// pen off.
void roof(QPainter& p, double cx, double y, double half, double depth, const QColor& colour)
{
    QPainterPath r;
    r.moveTo(cx - half * 0.55, y - depth);
    r.lineTo(cx + half * 0.55, y - depth);
    r.quadTo(cx + half * 0.8, y - 1, cx + half, y - depth * 0.8);
    r.lineTo(cx + half * 0.96, y + 2);
    r.lineTo(cx - half * 0.96, y + 2);
    r.lineTo(cx - half, y - depth * 0.8);
    r.quadTo(cx - half * 0.8, y - 1, cx - half * 0.55, y - depth);
    r.closeSubpath();
    QLinearGradient g(0, y - depth, 0, y + 2);
    g.setColorAt(0, scaled(colour, 1.35));
    g.setColorAt(1, scaled(colour, 0.75));
    p.setBrush(g);
    p.drawPath(r);
}

// Stacks five storeys upwards, with y holding the base of the next one. Each storey is narrower
// and lower than the one beneath it.
void pagoda(QPainter& p, const Look& look)
{
    const double cx = 62;
    p.save();
    p.setPen(Qt::NoPen);
    // Stone base.
    p.setBrush(look.light.apply(QColor(150, 146, 140)));
    p.drawRect(QRectF(cx - 30, 212, 60, 10));
    double y = 212;
    for (int i = 0; i < 5; ++i) {
        const double bodyHalf = 20 - 2.6 * i;
        const double bodyH = 17 - i;
        QLinearGradient wall(cx - bodyHalf, 0, cx + bodyHalf, 0);
        wall.setColorAt(0, look.light.apply(QColor(220, 80, 50)));
        wall.setColorAt(1, look.light.apply(QColor(150, 40, 30)));
        p.setBrush(wall);
        p.drawRect(QRectF(cx - bodyHalf, y - bodyH, bodyHalf * 2, bodyH));
        // Doors and lattice.
        const bool lit = look.night || look.festival;
        p.setBrush(lit ? QColor(255, 200, 110) : look.light.apply(QColor(70, 40, 30)));
        p.drawRect(QRectF(cx - 4, y - bodyH + 4, 8, bodyH - 5));
        p.setBrush(look.light.apply(QColor(240, 230, 200)));
        p.drawRect(QRectF(cx - bodyHalf, y - bodyH, bodyHalf * 2, 2.5));
        // From here y is the top of the wall. The roof reaches from 7 above it to 2 below, hiding
        // the joint, and the next storey starts only 6 higher so that it overlaps the ridge by one
        // pixel. Walls of 17 down to 13 plus five steps of 6 bring y from 212 to 107, where the
        // spire begins.
        y -= bodyH;
        roof(p, cx, y, 36 - 4.5 * i, 7, look.light.apply(QColor(56, 70, 78)));
        y -= 6;
    }
    // Spire with rings.
    p.setBrush(look.light.apply(QColor(190, 150, 70)));
    p.drawRect(QRectF(cx - 1.5, y - 34, 3, 34));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(cx, y - 8 - i * 4.5), 4.5 - i * 0.4, 1.4);
    p.drawEllipse(QPointF(cx, y - 36), 3, 3);
    p.restore();
}

// Everything is symmetrical about x = 236. The pillar centres, 204 and 268, are also used by the
// lantern strings in shrinePicture and roughly match the far end of the path in ground, so the
// gate cannot be moved alone.
void torii(QPainter& p, const Look& look)
{
    const QColor red = look.light.apply(QColor(220, 60, 40));
    const QColor dark = look.light.apply(QColor(40, 30, 30));
    p.save();
    p.setPen(Qt::NoPen);
    for (double x : {204.0, 268.0}) {
        QLinearGradient g(x - 5, 0, x + 5, 0);
        g.setColorAt(0, scaled(red, 1.2));
        g.setColorAt(1, scaled(red, 0.7));
        p.setBrush(g);
        p.drawRect(QRectF(x - 5, 120, 10, 116));
        p.setBrush(dark);
        p.drawRect(QRectF(x - 6.5, 226, 13, 10));
    }
    p.setBrush(red);
    p.drawRect(QRectF(188, 140, 96, 7));            // nuki
    QPainterPath kasagi;
    kasagi.moveTo(176, 112);
    kasagi.quadTo(236, 122, 296, 112);
    kasagi.lineTo(294, 120);
    kasagi.quadTo(236, 128, 178, 120);
    kasagi.closeSubpath();
    p.drawPath(kasagi);
    QPainterPath top;
    top.moveTo(172, 106);
    top.quadTo(236, 118, 300, 106);
    top.lineTo(298, 112);
    top.quadTo(236, 124, 174, 112);
    top.closeSubpath();
    p.setBrush(dark);
    p.drawPath(top);
    p.setBrush(dark);
    p.drawRect(QRectF(229, 122, 14, 19));
    p.setBrush(look.light.apply(QColor(230, 200, 110)));
    p.drawRect(QRectF(231, 124, 10, 15));
    p.restore();
}

// Drawn in local units with the origin at the middle of the foot and negative y upwards, so base
// is where the lantern stands and s scales it around that point.
void stoneLantern(QPainter& p, const QPointF& base, double s, const Look& look)
{
    p.save();
    p.translate(base);
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    const QColor stone = look.light.apply(QColor(170, 166, 156));
    p.setBrush(scaled(stone, 0.8));
    p.drawRect(QRectF(-9, -6, 18, 6));
    p.setBrush(stone);
    p.drawRect(QRectF(-3, -26, 6, 20));
    p.drawRect(QRectF(-8, -30, 16, 4));
    if (look.night || look.festival)
        glow(p, QPointF(0, -36), 22, QColor(255, 200, 110), 1.0);
    p.setBrush(look.night || look.festival ? QColor(255, 220, 140) : scaled(stone, 0.55));
    p.drawRect(QRectF(-5, -40, 10, 10));
    p.setBrush(stone);
    p.drawRect(QRectF(-7, -40, 2, 10));
    p.drawRect(QRectF(5, -40, 2, 10));
    p.drawPolygon(QPolygonF({QPointF(-12, -40), QPointF(0, -50), QPointF(12, -40)}));
    p.drawEllipse(QPointF(0, -51), 2.5, 2.5);
    p.restore();
}

// Draws trunk, branches, soft masses and single flowers in that order, all around crown. radius
// also sets the pen widths, so a radius of 42 gives a trunk about 5 wide. One generator serves all
// the steps, so an added or removed draw shifts everything random after it.
void cherryTree(QPainter& p, const QPointF& root, const QPointF& crown, double radius, int clusters, const Look& look, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    p.setPen(QPen(look.light.apply(QColor(70, 44, 40)), radius * 0.12, Qt::SolidLine, Qt::RoundCap));
    QPainterPath trunk;
    trunk.moveTo(root);
    trunk.quadTo(QPointF(root.x() + (crown.x() - root.x()) * 0.2, crown.y() + (root.y() - crown.y()) * 0.4), crown);
    p.drawPath(trunk);
    p.setPen(QPen(look.light.apply(QColor(80, 50, 44)), radius * 0.05, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
        // Negative sines point up the canvas, so this range fans the branches over the upper half,
        // with a little droop on the right.
        const double a = rng.range(-M_PI, 0.2);
        p.drawLine(crown, crown + QPointF(radius * 0.8 * std::cos(a), radius * 0.6 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    static const QColor pinks[] = {QColor(255, 196, 214), QColor(250, 170, 196), QColor(255, 226, 234), QColor(236, 140, 176)};
    auto spot = [&]() {
        const double a = rng.range(0, 2 * M_PI);
        // The square root spreads the spots evenly over the area; without it they would crowd the
        // centre. A draw of 0.25 gives half the radius, and that inner disc holds a quarter of the
        // area.
        const double d = radius * std::sqrt(rng.uniform());
        return QPointF(crown.x() + d * std::cos(a), crown.y() + d * std::sin(a) * 0.7);
    };
    // Soft masses of bloom, shaded darker underneath...
    for (int i = 0; i < clusters / 5; ++i) {
        const QPointF c = spot();
        const double r = rng.range(7, 13);
        QRadialGradient g(c + QPointF(-r * 0.2, -r * 0.45), r * 1.3);
        // The range of the index has to match the four entries of pinks.
        const QColor base = pinks[rng.between(0, 3)];
        g.setColorAt(0, look.blossomLight.apply(scaled(base, 1.04)));
        g.setColorAt(1, look.blossomLight.apply(scaled(base, 0.78)));
        p.setBrush(g);
        p.drawEllipse(c, r, r * 0.8);
    }
    // ...then single five-petalled flowers over them.
    for (int i = 0; i < clusters; ++i) {
        const QPointF c = spot();
        const QColor petal = look.blossomLight.apply(pinks[rng.between(0, 3)].lighter(rng.between(100, 112)));
        p.setBrush(petal);
        // Five petals repeat every 72 degrees, about 1.26 radians, so turns up to 1.2 cover nearly
        // every distinct position.
        const double turn = rng.range(0, 1.2);
        for (int k = 0; k < 5; ++k) {
            const double a = turn + k * 2 * M_PI / 5;
            p.drawEllipse(c + QPointF(1.5 * std::cos(a), 1.5 * std::sin(a)), 1.3, 1.3);
        }
        p.setBrush(look.blossomLight.apply(QColor(200, 70, 110)));
        p.drawEllipse(c, 0.6, 0.6);
    }
    p.restore();
}

void ground(QImage& img, const Look& look)
{
    QPainterPath area;
    area.addRect(0, 222, 324, 102);
    shadeInside(img, area, [&](int x, int y, QColor) {
        const double n = fbm(x / 4.0, y / 4.0, 321, 4);
        const double patches = fbm(x / 26.0, y / 18.0, 322, 4);
        QColor c = mix(QColor(70, 120, 50), QColor(130, 170, 80), patches * 0.8 + n * 0.4 - 0.2);
        // Stone path in perspective up to the gate.
        const double t = (324.0 - y) / (324.0 - 228.0);
        const double left = 176 + (206 - 176) * t, right = 300 - (300 - 266) * t;
        if (x > left && x < right) {
            const double rowH = 8 + 10 * (1 - t);
            // Rows are counted from the bottom and shrink from 18 pixels to 8. At y = 276, t is
            // 0.5 and rowH is 13, so the row is int(48 / 13) = 3. Being odd, it is shifted by half
            // a slab, which staggers the joints. The same shift must appear in col and in the
            // joint test, or colours and joints would disagree.
            const int row = int((324 - y) / rowH);
            const double slabW = (right - left) / 3;
            const int col = int((x - left + (row % 2) * slabW / 2) / slabW);
            const bool joint = std::fmod(324 - y, rowH) < 1.1 || std::fmod(x - left + (row % 2) * slabW / 2, slabW) < 1.1;
            c = scaled(mix(QColor(150, 146, 138), QColor(196, 190, 178), noise(row * 1.7, col * 2.3, 323)), joint ? 0.6 : 0.9 + 0.2 * n);
        }
        // A pond at the lower left.
        const double dx = (x - 62) / 70.0, dy = (y - 300) / 30.0;
        if (dx * dx + dy * dy < 1) {
            QColor water = mix(QColor(40, 90, 110), QColor(90, 150, 160), fbm(x / 14.0, y / 3.0, 324, 3) + (62 - x) / 160.0);
            // Inside the ellipse, values above 0.86 form the stone rim, roughly the outer 7
            // percent of the radius.
            c = dx * dx + dy * dy > 0.86 ? QColor(120, 116, 108) : water;
        }
        return look.light.apply(c);
    });
}

void pondLife(QPainter& p, const Look& look)
{
    p.save();
    p.setPen(Qt::NoPen);
    const struct { double x, y, angle; QColor colour; } koi[] = {
        {40, 296, 20, QColor(250, 120, 40)}, {78, 306, -30, QColor(250, 250, 240)}, {100, 292, 160, QColor(240, 80, 40)}};
    for (const auto& k : koi) {
        // Each fish is drawn pointing along +x with its tail behind, then turned. The inner save
        // and restore keep one fish's transform from carrying over to the next.
        p.save();
        p.translate(k.x, k.y);
        p.rotate(k.angle);
        p.setBrush(look.light.apply(k.colour));
        p.drawEllipse(QPointF(0, 0), 7, 2.6);
        p.drawPolygon(QPolygonF({QPointF(-6, 0), QPointF(-11, -3), QPointF(-11, 3)}));
        p.setBrush(look.light.apply(QColor(230, 60, 30)));
        p.drawEllipse(QPointF(2, 0), 2.5, 1.5);
        p.restore();
    }
    // A floating lantern on the pond after dark, a lotus by day.
    if (look.night || look.festival) {
        glow(p, QPointF(30, 300), 18, QColor(255, 200, 110), 1.0);
        p.setBrush(QColor(255, 236, 180));
        p.drawRect(QRectF(25, 294, 10, 8));
        p.setBrush(QColor(90, 60, 40));
        p.drawRect(QRectF(23, 302, 14, 2));
    } else {
        for (int i = 0; i < 6; ++i) {
            p.save();
            p.translate(30, 302);
            // Six petals fan from -75 to 75 degrees in steps of 30 around a common base point.
            p.rotate(-75 + i * 30);
            p.setBrush(QColor(250, 170, 200));
            p.drawEllipse(QPointF(0, -4), 2.2, 4.5);
            p.restore();
        }
    }
    for (const QPointF& pad : {QPointF(24, 310), QPointF(116, 312), QPointF(60, 288)}) {
        p.setBrush(look.light.apply(QColor(60, 140, 70)));
        // Qt counts pie angles in sixteenths of a degree. Starting at 30 and spanning 300 leaves a
        // 60 degree notch on the right of the pad.
        p.drawPie(QRectF(pad.x() - 7, pad.y() - 4, 14, 8), 30 * 16, 300 * 16);
        p.setBrush(look.blossomLight.apply(QColor(255, 200, 220)));
        p.drawEllipse(pad + QPointF(2, -1), 2, 2);
    }
    p.restore();
}

void shrubs(QPainter& p, const Look& look)
{
    Rng rng(331);
    p.save();
    p.setPen(Qt::NoPen);
    for (const QPointF& c : {QPointF(146, 292), QPointF(160, 312), QPointF(312, 300), QPointF(150, 236), QPointF(300, 236)}) {
        for (int i = 0; i < 12; ++i) {
            const QPointF b = c + rng.point(-12, 12, -6, 6);
            // Drawn in a statement of its own because C++ leaves the order of arguments open: two
            // draws inside one call could swap between compilers.
            const int green = 100 + rng.between(0, 40);
            p.setBrush(look.light.apply(QColor(40 + rng.between(0, 30), green, 50)));
            p.drawEllipse(b, 6, 5);
        }
        for (int i = 0; i < 10; ++i) {
            p.setBrush(look.blossomLight.apply(i % 2 ? QColor(240, 80, 150) : QColor(250, 140, 190)));
            p.drawEllipse(c + rng.point(-13, 13, -7, 5), 1.8, 1.8);
        }
    }
    p.restore();
}

// A rack of wooden prayer plaques and a stone water basin.
void plaquesAndBasin(QPainter& p, const Look& look)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(look.light.apply(QColor(110, 70, 40)));
    p.drawRect(QRectF(8, 236, 3, 30));
    p.drawRect(QRectF(48, 236, 3, 30));
    p.drawRect(QRectF(5, 232, 50, 4));
    static const QColor boards[] = {QColor(230, 200, 150), QColor(220, 180, 130), QColor(240, 214, 170)};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            const QRectF b(12 + i * 7.2, 238 + row * 11, 6.4, 9);
            p.setBrush(look.light.apply(boards[(i + row) % 3]));
            // The shoulders sit 2 below the top of the box and the peak 1 above it, since the
            // centre is 4.5 down and the point is 5.5 higher. That gives the plaque its gabled
            // outline.
            p.drawPolygon(QPolygonF({b.bottomLeft(), b.bottomRight(), b.topRight() + QPointF(0, 2), b.center() + QPointF(0, -5.5),
                                     b.topLeft() + QPointF(0, 2)}));
            p.setBrush(look.light.apply((i + row) % 2 ? QColor(200, 40, 40) : QColor(40, 60, 140)));
            p.drawEllipse(b.center() + QPointF(0, 1), 1.4, 1.4);
        }
    // Basin with a bamboo spout.
    p.setBrush(look.light.apply(QColor(150, 150, 146)));
    p.drawRoundedRect(QRectF(92, 254, 30, 14), 4, 4);
    p.setBrush(look.light.apply(QColor(70, 110, 130)));
    p.drawEllipse(QRectF(95, 252, 24, 6));
    p.setBrush(look.light.apply(QColor(120, 170, 70)));
    p.drawRect(QRectF(118, 244, 14, 3));
    p.drawRect(QRectF(128, 244, 3, 22));
    p.restore();
}

void petals(QPainter& p, const QRectF& area, int count, const Look& look, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Saved and restored for each petal, otherwise the moves and turns would add up.
        p.save();
        p.translate(rng.point(area.left(), area.right(), area.top(), area.bottom()));
        p.rotate(rng.range(0, 180));
        p.setBrush(look.blossomLight.apply(i % 3 ? QColor(255, 200, 220) : QColor(250, 160, 190)));
        p.drawEllipse(QPointF(0, 0), 2.2, 1.2);
        p.restore();
    }
    p.restore();
}

} // namespace

QImage shrinePicture(Variant v)
{
    const Look look = lookFor(v);
    QImage img = canvas(324, 324);
    paintSky(img, kHorizon + 20, look.sky);
    {
        // This painter lives only in the inner block, so it has finished before mountain and
        // ground write to the same image.
        QPainter p(&img);
        smooth(p);
        if (look.night) {
            milkyWay(p, QPointF(0, 120), QPointF(200, -10), 44, 342);
            starField(p, QRectF(0, 0, 324, 150), 170, 341);
            // The centre repeats the point in the Alternate sky settings of lookFor, as do the
            // centres in the other two branches for their variants. Change both places together.
            glow(p, QPointF(252, 46), 50, QColor(200, 210, 255), 0.7);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 248, 228));
            p.drawEllipse(QPointF(252, 46), 16, 16);
            p.setBrush(QColor(222, 220, 200));
            p.drawEllipse(QPointF(247, 41), 4, 3);
            p.drawEllipse(QPointF(257, 51), 3, 2.5);
            p.drawEllipse(QPointF(256, 39), 2, 2);
        } else if (look.festival) {
            // No disc is drawn here: the point lies inside the cone, which is painted later and
            // covers it.
            glow(p, QPointF(200, 150), 80, QColor(255, 210, 130), 1.0);
        } else {
            glow(p, QPointF(250, 30), 36, QColor(255, 255, 240), 0.9);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 246));
            p.drawEllipse(QPointF(250, 30), 10, 10);
        }
    }
    mountain(img, look);
    ground(img, look);
    QPainter p(&img);
    smooth(p);
    hillLanterns(p, look);
    pagoda(p, look);
    cherryTree(p, QPointF(130, 234), QPointF(128, 170), 42, 420, look, 351);
    torii(p, look);
    if (look.festival) {
        lanterns(p, QPointF(204, 150), QPointF(268, 150), 10, 4, QColor(240, 60, 50));
        lanterns(p, QPointF(92, 120), QPointF(204, 128), 26, 6, QColor(250, 200, 80));
        lanterns(p, QPointF(268, 128), QPointF(324, 110), 16, 3, QColor(240, 60, 50));
    }
    // The root lies beyond the right edge, and that of the next tree above the top left corner, so
    // only their crowns and branches reach into the picture.
    cherryTree(p, QPointF(330, 180), QPointF(296, 60), 58, 700, look, 352);
    cherryTree(p, QPointF(-10, -20), QPointF(40, 10), 46, 420, look, 353);
    stoneLantern(p, QPointF(172, 262), 1.0, look);
    stoneLantern(p, QPointF(296, 276), 1.2, look);
    pondLife(p, look);
    plaquesAndBasin(p, look);
    shrubs(p, look);
    // Comes after the objects so that petals also drift in front of them.
    petals(p, QRectF(0, 0, 324, 324), look.festival ? 260 : look.night ? 60 : 110, look, 361);
    if (look.night) {
        Rng rng(362);
        for (int i = 0; i < 14; ++i)
            glow(p, rng.point(90, 320, 170, 310), 4, QColor(220, 255, 150), 0.9);
    }
    if (look.festival)
        sparkles(p, QRectF(0, 0, 324, 110), 18, QColor(255, 240, 210), 363);
    // The painter must let go of the image before grain changes it and before it is returned.
    p.end();
    grain(img, 0.035, 7);
    return img;
}

} // namespace gen
