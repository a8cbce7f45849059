// Stage 1: a harbour town. Main: a bright morning. Alternate: the same
// harbour at sunset. Reveal: the festival night with fireworks.

#include "Stages.h"

#include "Scenery.h"

#include <cmath>

namespace gen {

namespace {

// Paints the 324 by 324 harbour picture for one Variant, working from the sky forward to the quay.
// harbourPicture gets a Look from lookFor, which holds the palette and the lamp flags, and passes
// it to the helpers for sea, town, boats and quay. Some helpers write pixels straight into the
// QImage while others draw through a QPainter, so a painter must be closed before pixel work
// starts. Later layers cover earlier ones, which makes the call order part of the picture.
// Positions are fixed pixel coordinates with y growing downwards, and random layouts start from
// fixed seeds.
struct Look {
    // Tints objects whose colours are written as daylight colours. The sky, sea and far hills skip
    // it, because their colours are already chosen per variant.
    Light light;
    SkyLook sky;
    QColor seaTop, seaBottom, glitter;
    QColor hills;
    // Lit windows and lamps use bright colours that bypass light.apply, so the evening tint does
    // not dull them.
    bool lampsLit;
    // Raises the chance of a lit house window from 0.55 to 0.8. It has no effect unless lampsLit
    // is set too; the lanterns and fireworks depend on the Variant instead.
    bool night;
};

// Fills the Look by position, so the order of values must follow the order of the fields in Look,
// Light and SkyLook. The sky's glow position, colour and radius are left out here and set by
// lookFor.
Look baseLook(Variant v)
{
    switch (v) {
    case Variant::Main:
        return {{}, {QColor(58, 124, 212), QColor(200, 228, 246), QColor(255, 255, 255), QColor(168, 186, 214), 0.45, 11},
                QColor(60, 150, 190), QColor(16, 70, 130), QColor(240, 250, 255), QColor(104, 140, 170), false, false};
    case Variant::Alternate:
        return {{0.8, QColor(255, 130, 80), 0.22},
                {QColor(56, 46, 120), QColor(255, 170, 96), QColor(255, 196, 150), QColor(140, 74, 120), 0.5, 11},
                QColor(170, 96, 100), QColor(44, 36, 86), QColor(255, 210, 120), QColor(120, 80, 124), true, false};
    case Variant::Reveal:
        return {{0.62, QColor(30, 40, 100), 0.26},
                {QColor(8, 10, 34), QColor(44, 40, 96), QColor(92, 86, 140), QColor(28, 28, 60), 0.32, 12},
                QColor(34, 40, 90), QColor(8, 12, 40), QColor(255, 230, 170), QColor(34, 36, 70), true, true};
    }
    // Reached if v holds a value outside the cases above. Leaving out a default label lets a
    // compiler warn when a new Variant has no case.
    return {};
}

// Completes baseLook with the sky glow, centred where harbourPicture paints the sun or moon. Those
// centres are written out in both methods, such as (128, 140) at sunset, so moving a disc means
// changing both places and sunX as well.
Look lookFor(Variant v)
{
    Look look = baseLook(v);
    switch (v) {
    case Variant::Main:
        look.sky.glowAt = {250, 40};
        look.sky.glowColour = QColor(250, 252, 255);
        look.sky.glowRadius = 150;
        break;
    case Variant::Alternate:
        look.sky.glowAt = {128, 140};
        look.sky.glowColour = QColor(255, 226, 150);
        look.sky.glowRadius = 170;
        break;
    case Variant::Reveal:
        look.sky.glowAt = {110, 34};
        look.sky.glowColour = QColor(120, 130, 190);
        look.sky.glowRadius = 110;
        break;
    }
    return look;
}

// Row where the sea begins. The sunset sun is centred on y 140 with radius 18 and so reaches 158;
// the sea, painted later from row 152, hides its lowest part.
constexpr int kHorizon = 152;
// The sea stops just above this row and the quay starts on it, so the two meet without a gap. The
// props on the quay have their own fixed coordinates and do not move with it.
constexpr int kQuay = 262;

// The edge slopes down to the right, from y 152 at x 150 to about 204 at x 324, which brings the
// town nearer to the viewer on that side.
double shoreline(double x) { return kHorizon + (x - 150) * 0.3; }   // town's water edge, x >= 150
// Rises from the horizon at x 140 to 58 pixels above it at x 324, plus a little noise. The power
// 0.8 makes the climb steeper at the start: halfway, at x 232, it has already risen about 33
// pixels instead of 29. The clamp keeps the base of the power from going negative left of x 140.
double townRidge(double x) { return kHorizon - 58 * std::pow(std::clamp((x - 140) / 184.0, 0.0, 1.0), 0.8) - 6 * fbm(x / 20.0, 3, 21, 3); }

// Computes each water pixel from scratch and ignores the colour already there. It needs the image
// without an open painter, and sunX must match the disc in the sky so that the reflection falls
// below it.
void sea(QImage& img, const Look& look, double sunX)
{
    shade(img, QRect(0, kHorizon, 324, kQuay - kHorizon), [&](int x, int y, QColor) {
        // Depth from 0 at the horizon to almost 1 at the quay. It drives the colour, the wave size
        // and the width of the light path.
        const double t = double(y - kHorizon) / (kQuay - kHorizon);
        QColor c = mix(look.seaTop, look.seaBottom, std::pow(t, 0.7));
        c = mix(c, look.glitter, 0.22 * std::exp(-std::pow((x - sunX) / 90.0, 2)) * (1 - t));
        c = scaled(c, 0.9 + 0.2 * fbm(x / 45.0, y / 30.0, 33, 3));
        // The divisors change with depth to give perspective. At the horizon the noise is
        // stretched to 36 by 2, giving thin flat streaks; near the quay it approaches 16 by 7,
        // giving rounder waves.
        const double waves = fbm(x / (36.0 - 20 * t), y / (2.0 + 5 * t), 31, 4);
        // Both branches start gently at their thresholds, so crests and troughs have no hard
        // outline. A value of 0.7 mixes in 0.16 of the glitter colour, while 0.37 darkens by a
        // factor of 0.985.
        if (waves > 0.6)
            c = mix(c, look.glitter, (waves - 0.6) * 1.6);
        else if (waves < 0.38)
            c = scaled(c, 0.8 + waves * 0.5);
        // Distance from the sun's column as a share of the path's half width, which grows from 8
        // pixels at the horizon to nearly 54 at the quay. Halfway down it is 31, so a pixel 15.5
        // away gives 0.5 and gets a 0.45 mix. The wave test below breaks the path into flecks.
        const double path = std::abs(x - sunX) / (8 + 46 * t);
        if (path < 1 && waves > 0.5)
            c = mix(c, look.glitter, (1 - path) * 0.9);
        return c;
    });
}

// Expects p to be open on img. It closes p while shadeInside works on the pixels and then opens it
// again, which resets the pen, brush and render hints; that is why smooth is called a second time.
// The caller must not hold a save, transform or clip across this call.
void lighthouse(QPainter& p, QImage& img, const Look& look)
{
    // Rocks.
    QPainterPath rocks;
    rocks.moveTo(0, 136);
    rocks.cubicTo(20, 122, 44, 126, 66, 132);
    rocks.cubicTo(84, 136, 100, 150, 114, 170);
    rocks.lineTo(104, 182);
    rocks.lineTo(0, 186);
    rocks.closeSubpath();
    p.end();
    shadeInside(img, rocks, [&](int x, int y, QColor) {
        const double n = fbm(x / 9.0, y / 7.0, 41, 5);
        // Values close to 0.5 form thin winding lines through the noise, and darkening just that
        // narrow band to 0.6 draws them as cracks.
        const double cracks = std::abs(fbm(x / 14.0, y / 14.0, 42, 3) - 0.5) < 0.03 ? 0.6 : 1.0;
        return look.light.apply(scaled(mix(QColor(92, 88, 84), QColor(170, 160, 146), n), cracks * (1.15 - (y - 122) / 130.0)));
    });
    p.begin(&img);
    smooth(p);
    // Keeper's house.
    p.setPen(Qt::NoPen);
    p.setBrush(look.light.apply(QColor(236, 230, 214)));
    p.drawRect(QRectF(66, 118, 26, 16));
    p.setBrush(look.light.apply(QColor(60, 90, 130)));
    p.drawPolygon(QPolygonF({QPointF(63, 119), QPointF(79, 107), QPointF(95, 119)}));
    p.setBrush(look.lampsLit ? QColor(255, 214, 120) : look.light.apply(QColor(70, 90, 120)));
    p.drawRect(QRectF(70, 122, 5, 6));
    p.drawRect(QRectF(83, 122, 5, 6));

    // Tower with red bands.
    QPainterPath tower;
    tower.moveTo(34, 136);
    tower.lineTo(44, 58);
    tower.lineTo(60, 58);
    tower.lineTo(70, 136);
    tower.closeSubpath();
    p.save();
    // The bands are plain rectangles wider than the tower, and the clip trims them to its taper.
    // Six bands of 13 pixels fill the 78 pixels from y 58 to 136. The restore afterwards removes
    // the clip so that the gallery can stick out.
    p.setClipPath(tower);
    for (int i = 0; i < 6; ++i) {
        const QColor band = i % 2 ? QColor(246, 244, 236) : QColor(200, 40, 44);
        QLinearGradient g(34, 0, 70, 0);
        g.setColorAt(0, look.light.apply(scaled(band, 1.05)));
        g.setColorAt(0.7, look.light.apply(band));
        g.setColorAt(1, look.light.apply(scaled(band, 0.7)));
        p.fillRect(QRectF(30, 58 + i * 13, 44, 13), g);
    }
    p.restore();
    p.setPen(QPen(look.light.apply(QColor(60, 50, 50)), 1));
    p.setBrush(look.light.apply(QColor(60, 60, 64)));
    p.drawRect(QRectF(40, 54, 24, 5));
    p.drawRect(QRectF(49, 112, 6, 10));   // door
    p.setBrush(look.light.apply(QColor(40, 40, 50)));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(50.5, 70 + 14 * i, 3, 5));
    // Lamp room.
    if (look.lampsLit) {
        // The beam fades to nothing at x 180. It is painted before the lamp room, which then
        // covers its narrow end.
        QPolygonF beam;
        beam << QPointF(52, 44) << QPointF(180, 22) << QPointF(180, 62);
        QLinearGradient g(52, 44, 180, 44);
        g.setColorAt(0, QColor(255, 246, 200, 170));
        g.setColorAt(1, QColor(255, 246, 200, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(beam);
        glow(p, QPointF(52, 45), 24, QColor(255, 230, 150), 1.0);
    }
    p.setPen(QPen(look.light.apply(QColor(40, 40, 40)), 1));
    p.setBrush(look.lampsLit ? QColor(255, 250, 210) : look.light.apply(QColor(170, 210, 230)));
    p.drawRect(QRectF(45, 38, 14, 16));
    p.setBrush(look.light.apply(QColor(190, 40, 44)));
    // Qt measures angles in sixteenths of a degree, so this is the upper half of the ellipse. Its
    // flat side lies at y 38, on top of the lamp room.
    p.drawChord(QRectF(42, 28, 20, 20), 0, 180 * 16);
    p.drawLine(QPointF(52, 28), QPointF(52, 22));
}

// Closes and reopens p around the hill shading, as lighthouse does, and so has the same demands on
// its caller. Church, houses and trees are then drawn over the hill.
void town(QPainter& p, QImage& img, const Look& look)
{
    // The hill.
    QPainterPath hill;
    hill.moveTo(140, kHorizon + 1);
    for (int x = 140; x <= 324; x += 4)
        hill.lineTo(x, townRidge(x));
    hill.lineTo(324, shoreline(324) + 2);
    hill.lineTo(150, shoreline(150));
    hill.closeSubpath();
    p.end();
    shadeInside(img, hill, [&](int x, int y, QColor) {
        const double n = fbm(x / 8.0, y / 6.0, 51, 5);
        return look.light.apply(mix(QColor(76, 120, 60), QColor(150, 180, 90), n * 1.1 - (y - 100) / 300.0));
    });
    p.begin(&img);
    smooth(p);

    // Church on the crest.
    p.setPen(Qt::NoPen);
    // The church has fixed coordinates chosen to fit the crest: without its noise, townRidge at x
    // 290 is about 103, and the tower's foot is at 102. A change to the ridge formula means moving
    // the church too.
    p.setBrush(look.light.apply(QColor(236, 226, 204)));
    p.drawRect(QRectF(282, 62, 16, 40));
    p.drawRect(QRectF(262, 80, 22, 20));
    p.setBrush(look.light.apply(QColor(70, 100, 150)));
    p.drawPolygon(QPolygonF({QPointF(280, 63), QPointF(290, 38), QPointF(300, 63)}));
    p.drawPolygon(QPolygonF({QPointF(260, 81), QPointF(273, 71), QPointF(286, 81)}));
    p.setBrush(look.lampsLit ? QColor(255, 220, 130) : look.light.apply(QColor(60, 70, 90)));
    p.drawEllipse(QPointF(290, 72), 3.2, 3.2);
    p.drawRect(QRectF(268, 86, 4, 8));
    p.setPen(QPen(look.light.apply(QColor(120, 100, 60)), 1.2));
    p.drawLine(QPointF(290, 38), QPointF(290, 30));
    p.drawLine(QPointF(287, 33), QPointF(293, 33));

    // Houses in rows, back to front.
    static const QColor walls[] = {QColor(244, 236, 220), QColor(250, 224, 170), QColor(240, 180, 160), QColor(200, 220, 236),
                                   QColor(250, 250, 246), QColor(226, 200, 230)};
    static const QColor roofs[] = {QColor(190, 84, 56), QColor(70, 100, 150), QColor(60, 120, 90), QColor(150, 60, 60),
                                   QColor(110, 90, 80)};
    // One sequence serves the houses and the trees, so an added, removed or reordered draw shifts
    // everything placed after it.
    Rng rng(61);
    for (int row = 0; row < 5; ++row) {
        // The loop header has no step because both paths through the body advance x. The start
        // moves 5 pixels per row so that the house fronts do not line up.
        for (double x = 152 + row * 5; x < 318;) {
            const double w = rng.range(13, 22), h = rng.range(11, 17);
            // Rows step 12 pixels down the hill from the ridge, but the shoreline caps them so
            // that no house stands in the water. Lower rows are painted later and overlap the ones
            // behind.
            const double ground = std::min(shoreline(x + w / 2) - 2, townRidge(x + w / 2) + 14 + row * 12);
            // Skips a house whose wall would rise more than 4 pixels above the ridge, which
            // happens where the shore lies close below it. Ignoring noise, at x 160 the ground is
            // 153 and the ridge about 142: a height of 16 puts the top at 137 and is refused,
            // while 11 gives 142 and fits.
            if (ground - h < townRidge(x + w / 2) - 4 || ground > shoreline(x + w / 2) - 1) {
                x += w * 0.7;
                continue;
            }
            const QRectF body(x, ground - h, w, h);
            QColor wall = walls[rng.between(0, 5)];
            p.setPen(QPen(look.light.apply(QColor(90, 80, 70)), 0.6));
            QLinearGradient g(body.topLeft(), body.topRight());
            g.setColorAt(0, look.light.apply(wall));
            g.setColorAt(1, look.light.apply(scaled(wall, 0.82)));
            p.setBrush(g);
            p.drawRect(body);
            p.setBrush(look.light.apply(roofs[rng.between(0, 4)]));
            if (rng.chance(0.7))
                p.drawPolygon(QPolygonF({QPointF(x - 2, body.top() + 1), QPointF(x + w / 2, body.top() - h * 0.55),
                                          QPointF(x + w + 2, body.top() + 1)}));
            else
                p.drawRect(QRectF(x - 1.5, body.top() - 3, w + 3, 4));
            p.setPen(Qt::NoPen);
            // One window per full 7 pixels of width: 13 gives one, 20 gives two and 22 gives
            // three. The last one ends at 7 * windows - 0.5 from the left wall, so it stays inside
            // the house.
            const int windows = int(w / 7);
            for (int k = 0; k < windows; ++k) {
                const bool lit = look.lampsLit && rng.chance(look.night ? 0.8 : 0.55);
                p.setBrush(lit ? QColor(255, 214, 120) : look.light.apply(QColor(70, 96, 130)));
                p.drawRect(QRectF(x + 3 + k * 7, body.top() + 3, 3.5, 4));
            }
            x += w + rng.range(1, 6);
        }
    }
    // A few trees between the houses.
    for (int i = 0; i < 6; ++i) {
        const double x = 160 + 27 * i + rng.range(-5, 5);
        roundTree(p, QPointF(x, townRidge(x) + 8), 18, look.light.apply(QColor(60, 120, 60)), look.light.apply(QColor(90, 60, 40)), 70 + i);
    }
}

// Draws the boat around its own origin and then moves and scales it, so s also scales line widths
// and the shadow. The hull is 40 units wide, which makes 50 pixels at s = 1.25. The save and
// restore keep the transform from reaching later drawing.
void sailboat(QPainter& p, const QPointF& at, double s, const QColor& hull, const QColor& sail, const Look& look, bool lights)
{
    p.save();
    p.translate(at);
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QPointF(0, 5), 22, 3);
    p.setBrush(look.light.apply(hull));
    p.drawPolygon(QPolygonF({QPointF(-20, -2), QPointF(20, -2), QPointF(14, 5), QPointF(-15, 5)}));
    p.setBrush(look.light.apply(QColor(250, 250, 250)));
    p.drawRect(QRectF(-20, -3, 40, 1.6));
    p.setPen(QPen(look.light.apply(QColor(80, 60, 40)), 1.2));
    p.drawLine(QPointF(0, -2), QPointF(0, -40));
    p.setPen(Qt::NoPen);
    p.setBrush(look.light.apply(sail));
    p.drawPolygon(QPolygonF({QPointF(1.5, -39), QPointF(18, -4), QPointF(1.5, -4)}));
    p.setBrush(look.light.apply(scaled(sail, 0.85)));
    p.drawPolygon(QPolygonF({QPointF(-1.5, -34), QPointF(-14, -5), QPointF(-1.5, -5)}));
    p.setBrush(look.light.apply(QColor(230, 60, 60)));
    p.drawPolygon(QPolygonF({QPointF(0, -40), QPointF(7, -38), QPointF(0, -36)}));
    if (lights) {
        lanterns(p, QPointF(0, -38), QPointF(19, -3), 2, 3, QColor(255, 200, 90));
        lanterns(p, QPointF(0, -38), QPointF(-19, -3), 2, 3, QColor(255, 120, 90));
    }
    p.restore();
}

// Needs p open on img and leaves it reopened with fresh settings. It must run after the boats,
// because the deck is opaque and the lamp post and lanterns reach up in front of the water.
void quay(QPainter& p, QImage& img, const Look& look, bool festival)
{
    // Stone wall and wooden deck.
    p.end();
    QPainterPath wall;
    wall.addRect(0, kQuay, 324, 324 - kQuay);
    shadeInside(img, wall, [&](int x, int y, QColor) {
        if (y < kQuay + 9) {
            // The integer division gives the pixels of a 22-pixel stone the same number, so the
            // noise below gives that stone one tone of its own.
            const int brick = (x + ((y - kQuay) / 9 % 2) * 11) / 22;
            const double n = noise(brick * 3.1, 0.5, 71) * 0.3 + fbm(x / 6.0, y / 6.0, 72, 3) * 0.2;
            const bool joint = (x + ((y - kQuay) / 9 % 2) * 11) % 22 == 0 || y == kQuay;
            return look.light.apply(scaled(QColor(178, 170, 156), (joint ? 0.6 : 0.8 + n)));
        }
        const int plank = (y - kQuay - 9) / 8;
        const double grainLine = fbm(x / 40.0 + plank * 7, (y % 8) / 3.0, 73, 4);
        // A dark line marks the top of each 8-pixel plank. The butt joints are 71 pixels apart and
        // shift by 37 per plank: plank 0 has them at x 0, 71 and so on, plank 1 at 34 and 105, so
        // neighbours do not line up.
        const bool seam = (y - kQuay - 9) % 8 == 0 || (x + plank * 37) % 71 == 0;
        QColor wood = mix(QColor(120, 80, 48), QColor(176, 128, 80), grainLine);
        wood = scaled(wood, (seam ? 0.55 : 1.0) * (0.85 + 0.3 * noise(plank * 2.3, x / 71 + 0.5, 74)));
        return look.light.apply(wood);
    });
    p.begin(&img);
    smooth(p);

    // Crates.
    auto crate = [&](const QRectF& r, const QColor& c) {
        p.setPen(QPen(look.light.apply(QColor(70, 44, 24)), 1));
        p.setBrush(look.light.apply(c));
        p.drawRect(r);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawRect(r.adjusted(2, 2, -2, -2));
    };
    crate(QRectF(6, 286, 24, 24), QColor(196, 150, 90));
    crate(QRectF(30, 292, 20, 18), QColor(170, 126, 76));
    crate(QRectF(12, 266, 18, 20), QColor(210, 170, 110));
    // drawText takes its colour from the pen, so it is set again after the crate outlines.
    p.setPen(look.light.apply(QColor(80, 40, 20)));
    p.setFont(jpFont(9, true));
    p.drawText(QRectF(8, 298, 20, 10), Qt::AlignCenter, QStringLiteral("魚"));

    // Barrel.
    QLinearGradient barrel(66, 0, 94, 0);
    barrel.setColorAt(0, look.light.apply(QColor(110, 70, 40)));
    barrel.setColorAt(0.4, look.light.apply(QColor(180, 120, 70)));
    barrel.setColorAt(1, look.light.apply(QColor(90, 56, 30)));
    p.setPen(Qt::NoPen);
    p.setBrush(barrel);
    p.drawRoundedRect(QRectF(66, 278, 28, 34), 8, 4);
    p.setBrush(look.light.apply(QColor(70, 70, 76)));
    p.drawRect(QRectF(66, 284, 28, 2.5));
    p.drawRect(QRectF(66, 303, 28, 2.5));
    p.setBrush(look.light.apply(QColor(140, 96, 56)));
    p.drawEllipse(QRectF(68, 274, 24, 7));

    // Bollard and coiled rope.
    p.setBrush(look.light.apply(QColor(50, 54, 60)));
    p.drawRoundedRect(QRectF(114, 284, 14, 24), 3, 3);
    p.drawEllipse(QRectF(111, 280, 20, 8));
    p.setBrush(Qt::NoBrush);
    // The loops shrink from radii 11 by 4.5 to 3.5 by 1.5. The empty brush set above keeps the
    // inner rings visible.
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(look.light.apply(QColor(200, 170, 110)), 2));
        p.drawEllipse(QPointF(142, 306), 11 - 2.5 * i, 4.5 - i);
    }
    p.drawLine(QPointF(128, 290), QPointF(140, 304));

    // Lamp post.
    p.setPen(Qt::NoPen);
    p.setBrush(look.light.apply(QColor(40, 50, 60)));
    p.drawRect(QRectF(166, 206, 4, 110));
    p.drawRect(QRectF(162, 312, 12, 6));
    p.drawRect(QRectF(160, 201, 16, 3));
    if (look.lampsLit)
        glow(p, QPointF(168, 194), 26, QColor(255, 210, 120), 1.1);
    p.setBrush(look.lampsLit ? QColor(255, 236, 170) : look.light.apply(QColor(210, 226, 230)));
    p.drawRect(QRectF(162, 186, 12, 15));
    p.setBrush(look.light.apply(QColor(40, 50, 60)));
    p.drawPolygon(QPolygonF({QPointF(159, 187), QPointF(168, 179), QPointF(177, 187)}));

    // Planters with flowers.
    Rng rng(81);
    for (int k = 0; k < 2; ++k) {
        const QRectF box(186 + k * 32, 294, 26, 16);
        p.setPen(QPen(look.light.apply(QColor(80, 50, 30)), 1));
        p.setBrush(look.light.apply(QColor(150, 90, 60)));
        p.drawRect(box);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 26; ++i) {
            // The height is drawn in its own statement because C++ does not fix the order in which
            // function arguments are evaluated. Two draws inside one QPointF call could swap
            // between compilers and move the flowers.
            const double rise = rng.range(0, 12);
            const QPointF c(box.left() + rng.range(1, 25), box.top() - rise);
            p.setBrush(look.light.apply(QColor(60, 130, 60)));
            p.drawEllipse(c + QPointF(0, 3), 2, 3);
            static const QColor petals[] = {QColor(240, 60, 80), QColor(255, 210, 60), QColor(250, 250, 250), QColor(230, 110, 200)};
            p.setBrush(look.light.apply(petals[(i + k) % 4]));
            p.drawEllipse(c, 2.1, 2.1);
        }
    }

    // Net with floats.
    p.setPen(QPen(look.light.apply(QColor(90, 110, 100)), 0.7));
    for (int i = 0; i < 8; ++i) {
        p.drawLine(QPointF(244 + i * 3.5, 272), QPointF(238 + i * 4.5, 312));
        p.drawLine(QPointF(240, 276 + i * 4.5), QPointF(272, 274 + i * 5));
    }
    p.setPen(QPen(look.light.apply(QColor(60, 40, 30)), 0.8));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(look.light.apply(i % 2 ? QColor(250, 250, 250) : QColor(250, 120, 40)));
        p.drawEllipse(QPointF(246 + i * 10, 286 + (i % 2) * 9), 4.5, 4.5);
    }

    // A ginger cat watching the boats.
    const QColor fur = look.light.apply(QColor(226, 140, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(fur);
    p.drawEllipse(QRectF(284, 286, 22, 22));
    p.drawEllipse(QRectF(288, 272, 16, 15));
    p.drawPolygon(QPolygonF({QPointF(289, 276), QPointF(291, 266), QPointF(296, 273)}));
    p.drawPolygon(QPolygonF({QPointF(303, 276), QPointF(301, 266), QPointF(296, 273)}));
    p.setPen(QPen(fur, 3, Qt::SolidLine, Qt::RoundCap));
    // The tail starts at the bottom of the ellipse, at -90 degrees, and runs 150 degrees
    // counter-clockwise up the right side.
    p.drawArc(QRectF(298, 290, 20, 22), -90 * 16, 150 * 16);
    p.setPen(QPen(look.light.apply(QColor(160, 84, 30)), 1.3));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(287, 292 + i * 5), QPointF(292, 292 + i * 5));
    p.setPen(Qt::NoPen);
    p.setBrush(look.light.apply(QColor(40, 30, 20)));
    p.drawEllipse(QPointF(293, 279), 1.2, 1.4);
    p.drawEllipse(QPointF(299, 279), 1.2, 1.4);

    if (festival) {
        for (int x : {30, 110, 210, 290})
            glow(p, QPointF(x, 300), 36, QColor(255, 190, 110, 170), 0.6);
        // The two strings meet at (168, 204), on the collar of the lamp post, so they must move
        // with it.
        lanterns(p, QPointF(0, 236), QPointF(168, 204), 22, 7, QColor(250, 90, 70));
        lanterns(p, QPointF(168, 204), QPointF(324, 230), 20, 6, QColor(255, 190, 80));
    }
}

// Everything is placed relative to at, which lies near the waterline. With the lamps lit, the top
// light changes to an untinted red and gains a glow.
void buoy(QPainter& p, const QPointF& at, const QColor& colour, const Look& look)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(at + QPointF(0, 4), 8, 2);
    p.setBrush(look.light.apply(colour));
    p.drawChord(QRectF(at.x() - 6, at.y() - 6, 12, 14), 0, 180 * 16);
    p.setBrush(look.light.apply(QColor(245, 245, 245)));
    p.drawRect(QRectF(at.x() - 5, at.y() - 3, 10, 2.5));
    p.setPen(QPen(look.light.apply(QColor(50, 50, 50)), 1.2));
    p.drawLine(at + QPointF(0, -6), at + QPointF(0, -14));
    p.setPen(Qt::NoPen);
    p.setBrush(look.lampsLit ? QColor(255, 90, 80) : look.light.apply(QColor(150, 40, 40)));
    p.drawEllipse(at + QPointF(0, -15), 2.2, 2.2);
    if (look.lampsLit)
        glow(p, at + QPointF(0, -15), 9, QColor(255, 100, 80), 0.8);
    p.restore();
}

void rowboat(QPainter& p, const QPointF& at, const Look& look)
{
    p.save();
    p.translate(at);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(0, 4), 20, 3);
    p.setBrush(look.light.apply(QColor(150, 90, 50)));
    p.drawPolygon(QPolygonF({QPointF(-18, -4), QPointF(18, -5), QPointF(13, 3), QPointF(-14, 3)}));
    p.setBrush(look.light.apply(QColor(90, 160, 170)));
    p.drawRect(QRectF(-18, -5, 36, 2));
    p.setPen(QPen(look.light.apply(QColor(110, 80, 50)), 1.5));
    p.drawLine(QPointF(-6, -3), QPointF(-20, 6));
    p.drawLine(QPointF(6, -3), QPointF(20, 6));
    // The rower: straw hat and a blue shirt.
    p.setPen(Qt::NoPen);
    p.setBrush(look.light.apply(QColor(60, 90, 170)));
    p.drawRoundedRect(QRectF(-4, -14, 8, 10), 3, 3);
    p.setBrush(look.light.apply(QColor(240, 200, 170)));
    p.drawEllipse(QPointF(0, -17), 3, 3);
    p.setBrush(look.light.apply(QColor(230, 200, 110)));
    p.drawEllipse(QRectF(-7, -21, 14, 4));
    p.restore();
}

void gulls(QPainter& p, const Look& look, uint32_t seed)
{
    Rng rng(seed);
    p.setPen(QPen(look.light.apply(QColor(60, 60, 70)), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        const QPointF c = rng.point(80, 300, 14, 110);
        const double s = rng.range(3, 6);
        QPainterPath w;
        // Two curves meet at the body c, with control points above them that arch the wings. The
        // span is twice s, so 6 to 12 pixels.
        w.moveTo(c + QPointF(-s, -s * 0.3));
        w.quadTo(c + QPointF(-s * 0.5, -s * 0.7), c);
        w.quadTo(c + QPointF(s * 0.5, -s * 0.7), c + QPointF(s, -s * 0.3));
        p.drawPath(w);
    }
}

} // namespace

QImage harbourPicture(Variant v)
{
    const Look look = lookFor(v);
    QImage img = canvas(324, 324);
    paintSky(img, kHorizon, look.sky);

    double sunX = 250;
    {
        // This scope ends the painter before the hills and the sea write to the image directly.
        QPainter p(&img);
        smooth(p);
        if (v == Variant::Main) {
            glow(p, QPointF(250, 40), 60, QColor(255, 250, 220), 0.9);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 253, 236));
            p.drawEllipse(QPointF(250, 40), 13, 13);
        } else if (v == Variant::Alternate) {
            sunX = 128;
            glow(p, QPointF(128, 140), 90, QColor(255, 190, 100), 1.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 226, 150));
            p.drawEllipse(QPointF(128, 140), 18, 18);
        } else {
            sunX = 110;
            starField(p, QRectF(0, 0, 324, 130), 150, 13);
            glow(p, QPointF(110, 34), 40, QColor(220, 230, 255), 0.6);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(246, 244, 226));
            p.drawEllipse(QPointF(110, 34), 11, 11);
            p.setBrush(QColor(200, 200, 190));
            p.drawEllipse(QPointF(107, 31), 2.5, 2.5);
            p.drawEllipse(QPointF(113, 38), 2, 2);
            const QColor colours[] = {QColor(255, 80, 100), QColor(120, 220, 255), QColor(255, 210, 80), QColor(170, 120, 255),
                                      QColor(120, 255, 150), QColor(255, 140, 60)};
            const QPointF bursts[] = {{40, 46}, {186, 30}, {262, 84}, {150, 96}, {72, 106}, {300, 28}};
            // The arrays are paired by index and need one entry per burst. The size argument
            // cycles through 20, 26 and 32, and a different last argument sets the bursts apart.
            for (int i = 0; i < 6; ++i)
                firework(p, bursts[i], 20 + 6 * (i % 3), colours[i], 90 + i);
        }
    }
    // Far hills behind the sea.
    {
        QPainterPath hills;
        hills.moveTo(0, kHorizon);
        for (int x = 0; x <= 324; x += 3)
            hills.lineTo(x, ridge(x, kHorizon + 2, 26, 60, 19));
        hills.lineTo(324, kHorizon);
        hills.closeSubpath();
        shadeInside(img, hills, [&](int x, int y, QColor) {
            // The last term brightens the hills towards their foot, by 0.15 at y 150 compared with
            // y 120, like haze over the water.
            return scaled(look.hills, 0.85 + 0.3 * fbm(x / 12.0, y / 8.0, 23, 4) + (y - 120) / 200.0);
        });
    }
    // Painted after the hills so that it gives them and the low sun a straight edge at the
    // horizon.
    sea(img, look, sunX);
    QPainter p(&img);
    smooth(p);
    town(p, img, look);
    lighthouse(p, img, look);
    if (v != Variant::Reveal)
        gulls(p, look, 101);
    const bool festival = v == Variant::Reveal;
    sailboat(p, QPointF(104, 190), 0.9, QColor(240, 240, 240), QColor(250, 250, 240), look, festival);
    sailboat(p, QPointF(222, 226), 1.25, QColor(40, 80, 140), QColor(244, 200, 80), look, festival);
    sailboat(p, QPointF(46, 232), 0.75, QColor(180, 50, 50), QColor(240, 240, 250), look, festival);
    sailboat(p, QPointF(282, 198), 0.6, QColor(60, 140, 110), QColor(250, 150, 130), look, festival);
    buoy(p, QPointF(300, 248), QColor(230, 70, 50), look);
    buoy(p, QPointF(146, 250), QColor(250, 200, 60), look);
    rowboat(p, QPointF(84, 254), look);
    quay(p, img, look, festival);
    if (festival)
        sparkles(p, QRectF(0, 0, 324, 150), 30, QColor(255, 240, 200), 111);
    // The painter must let go of the image before grain changes its pixels and before img is
    // returned.
    p.end();
    grain(img, 0.035, 5);
    return img;
}

} // namespace gen
