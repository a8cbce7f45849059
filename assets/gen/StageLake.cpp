// Stage 2: a lake below snowy mountains with a cabin on its shore. Main:
// summer. Alternate: the same lake in autumn. Reveal: a rainbow and hot-air
// balloons over the summer lake.

#include "Stages.h"

#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Paints the 324 by 324 lake picture from back to front, with season and festive extras chosen
// through one Look. lakePicture puts down the sky, mountains, forest and balloons first, then
// calls reflect for the water between the shores, and adds boat, bank, cabin and tree on top.
// Pixel helpers take the QImage and drawing helpers take a QPainter, so painters live in short
// scopes that close before the image is changed directly. Random layouts start from fixed seeds,
// and a change in the number or order of draws shifts what follows in that sequence.
constexpr int kShore = 178;       // far shore, where the reflections start
// Mean height of the bank, whose edge waves 4 pixels either way. The water is painted down to 6
// pixels below it, row 256, so the bank covers the water's end even where it dips to 254.
constexpr int kNearShore = 250;   // near bank

struct Look {
    bool autumn;
    // Cannot be true together with autumn, since lookFor compares v with a different Variant for
    // each.
    bool festive;
    Light light;
    SkyLook sky;
    QColor water;
    QColor grassLow, grassHigh;
    // Shared by the round trees, the big tree and the autumn leaves. Random picks and i % 3 index
    // it, so a change of size must reach those places too.
    QColor foliage[3];
};

// Autumn has a palette of its own, while the festive picture keeps the summer water, grass and
// foliage and changes just the light and the sky. The glow at (70, 40) in the three skies matches
// the sun disc that lakePicture paints there.
Look lookFor(Variant v)
{
    Look look{};
    look.autumn = v == Variant::Alternate;
    look.festive = v == Variant::Reveal;
    if (look.autumn) {
        look.light = {0.95, QColor(255, 190, 120), 0.12};
        look.sky = {QColor(92, 130, 190), QColor(250, 222, 180), QColor(255, 246, 232), QColor(196, 170, 170), 0.4, 202,
                    {70, 40}, QColor(255, 236, 200), 150};
        look.water = QColor(60, 90, 120);
        look.grassLow = QColor(140, 110, 50);
        look.grassHigh = QColor(214, 176, 90);
        look.foliage[0] = QColor(230, 110, 40);
        look.foliage[1] = QColor(200, 50, 40);
        look.foliage[2] = QColor(240, 190, 60);
    } else {
        look.light = look.festive ? Light{1.02, QColor(255, 200, 170), 0.1} : Light{};
        look.sky = look.festive
            ? SkyLook{QColor(70, 110, 200), QColor(255, 214, 206), QColor(255, 250, 246), QColor(220, 170, 190), 0.3, 203,
                      {70, 40}, QColor(255, 240, 220), 160}
            : SkyLook{QColor(50, 120, 220), QColor(190, 226, 250), QColor(255, 255, 255), QColor(170, 190, 220), 0.42, 201,
                      {70, 40}, QColor(255, 255, 240), 140};
        look.water = QColor(40, 100, 140);
        look.grassLow = QColor(60, 120, 40);
        look.grassHigh = QColor(140, 190, 70);
        look.foliage[0] = QColor(70, 140, 50);
        look.foliage[1] = QColor(50, 110, 50);
        look.foliage[2] = QColor(110, 160, 60);
    }
    return look;
}

// Peaks: a broad range with sharp crests on top.
double farRidge(double x)
{
    // Folding the noise around 0.5 turns its smooth crossing into a pointed crest: 0.5 gives 1,
    // while 0 and 1 give 0.
    const double sharp = 1.0 - std::abs(2 * noise(x / 34.0, 0.5, 210) - 1);
    // Squaring narrows the peaks. With fbm at 0.5, a fold value of 1 puts the crest at y 63, while
    // 0.5 leaves it at 88.5, since smaller y is higher.
    return 126 - 58 * fbm(x / 80.0, 0.5, 211, 4) - 34 * sharp * sharp;
}
double nearRidge(double x) { return ridge(x, 166, 40, 40, 212); }

// Writes pixels directly, so no painter may be open on img. The near range goes second and hides
// the foot of the far one; both outlines close at kShore, where the water begins.
void mountains(QImage& img, const Look& look)
{
    QPainterPath far;
    far.moveTo(0, kShore);
    for (int x = 0; x <= 324; x += 2)
        far.lineTo(x, farRidge(x));
    far.lineTo(324, kShore);
    far.closeSubpath();
    const double snowDrop = look.autumn ? 34 : 22;
    shadeInside(img, far, [&](int x, int y, QColor) {
        // Light from the upper left on a rough rock surface.
        const auto height = [](double hx, double hy) { return fbm(hx / 20.0, hy / 15.0, 216, 4); };
        // Differences between neighbouring pixels measure the slope of the noise surface. They
        // feed the lighting, and gx also thins the snow below.
        const double gx = height(x + 1, y) - height(x - 1, y);
        const double gy = height(x, y + 1) - height(x, y - 1);
        // A horizontal slope of 0.01 changes the brightness by 0.22. The clamp keeps steep spots
        // from turning black or burning out.
        const double lit = std::clamp(1.0 - 22 * gx - 10 * gy, 0.55, 1.45);
        const double crest = farRidge(x);
        const double n = fbm(x / 14.0, y / 10.0, 213, 4);
        QColor rock = scaled(mix(QColor(92, 100, 124), QColor(140, 146, 168), n), lit);
        // Snow lies thick below the crests and thins out on the steep, shaded faces.
        const double snowDepth = snowDrop * (0.5 + 0.9 * fbm(x / 26.0, y / 18.0, 214, 3)) - 900 * std::abs(gx);
        // The snow edge fades over 6 pixels. For a crest at y 70 with 20.9 pixels of snow, cover
        // is full down to about y 85, near 0.48 at 88 and zero from 91. Columns whose crest is at
        // y 100 or lower on the picture stay bare.
        const double cover = std::clamp((crest + snowDepth - y) / 6.0, 0.0, 1.0) * (crest < 100 ? 1.0 : 0.0);
        rock = mix(rock, scaled(mix(QColor(222, 228, 244), QColor(250, 252, 255), n), std::clamp(lit, 0.75, 1.12)), cover);
        // Haze towards the foot.
        rock = mix(rock, look.sky.horizon, std::clamp((y - 96) / 110.0, 0.0, 0.5));
        return look.light.apply(rock);
    });
    QPainterPath near;
    near.moveTo(0, kShore);
    for (int x = 0; x <= 324; x += 2)
        near.lineTo(x, nearRidge(x));
    near.lineTo(324, kShore);
    near.closeSubpath();
    shadeInside(img, near, [&](int x, int y, QColor) {
        const double n = fbm(x / 6.0, y / 5.0, 215, 5);
        QColor c = mix(look.autumn ? QColor(110, 80, 40) : QColor(40, 80, 40), look.autumn ? QColor(190, 120, 50) : QColor(90, 140, 60), n);
        return look.light.apply(scaled(c, 0.9 + (y - 140) / 200.0));
    });
}

// Scatters 70 trees along the far shore, with their feet between y 164 and 178. It runs before
// reflect so that the trees belong to the scene above the water.
void forest(QPainter& p, const Look& look)
{
    Rng rng(221);
    struct Tree { double x, base, height; bool round; int colour; };
    std::vector<Tree> trees;
    // Values in a braced list are evaluated from left to right, so the draws keep a fixed order.
    // Ordinary function arguments would not guarantee that.
    for (int i = 0; i < 70; ++i)
        trees.push_back({rng.range(-6, 330), kShore - rng.range(0, 14), rng.range(12, 30), rng.chance(0.35), rng.between(0, 2)});
    // Trees standing lower on the picture are nearer and must be painted last. The stable sort
    // keeps equal bases in the order they were created, so ties come out the same with any
    // standard library.
    std::stable_sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.base < b.base; });
    for (const Tree& t : trees) {
        if (t.round)
            roundTree(p, QPointF(t.x, t.base), t.height * 0.9, look.light.apply(look.foliage[t.colour]),
                      look.light.apply(QColor(80, 60, 40)), uint32_t(t.x * 10));
        else
            conifer(p, QPointF(t.x, t.base), t.height, look.light.apply(QColor(30 + t.colour * 10, 80 + t.colour * 12, 50)));
    }
}

// Seven concentric arcs from red on the outside, radius 170, to violet at 146. The pen is 4.2 wide
// for a step of 4, so neighbouring bands overlap slightly instead of leaving gaps. The mountains
// are painted later and cover the lower part.
void rainbow(QPainter& p)
{
    static const QColor bands[] = {QColor(230, 40, 40), QColor(250, 140, 30), QColor(250, 230, 60), QColor(60, 200, 80),
                                   QColor(50, 120, 240), QColor(90, 60, 200), QColor(160, 70, 220)};
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        QColor c = bands[i];
        c.setAlpha(120);
        p.setPen(QPen(c, 4.2));
        const double r = 170 - i * 4;
        p.drawArc(QRectF(210 - r, 210 - r, 2 * r, 2 * r), 20 * 16, 150 * 16);
    }
    p.restore();
}

// Sizes are multiples of r, so the whole balloon scales with it. The body reaches from 1.1 r above
// c to 1.25 r below, and the basket ends at 2.1 r, or 31.5 pixels for r = 15.
void balloon(QPainter& p, const QPointF& c, double r, const QColor& a, const QColor& b)
{
    p.save();
    QPainterPath envelope;
    envelope.moveTo(c.x(), c.y() + r * 1.25);
    envelope.cubicTo(c.x() - r * 1.5, c.y() + r * 0.2, c.x() - r * 1.1, c.y() - r * 1.2, c.x(), c.y() - r * 1.1);
    envelope.cubicTo(c.x() + r * 1.1, c.y() - r * 1.2, c.x() + r * 1.5, c.y() + r * 0.2, c.x(), c.y() + r * 1.25);
    // The stripes and the shine are rectangles, and this clip gives them the balloon's shape. It
    // has to be switched off again before the ropes and basket, which lie below the envelope.
    p.setClipPath(envelope);
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRectF(c.x() - r * 1.2 + i * r * 0.4, c.y() - r * 1.3, r * 0.4, r * 2.7), i % 2 ? a : b);
    QRadialGradient shine(c + QPointF(-r * 0.4, -r * 0.5), r * 1.6);
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(QRectF(c.x() - r * 1.5, c.y() - r * 1.5, r * 3, r * 3), shine);
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 40, 30), 0.7));
    p.drawLine(c + QPointF(-r * 0.35, r * 1.2), c + QPointF(-r * 0.25, r * 1.7));
    p.drawLine(c + QPointF(r * 0.35, r * 1.2), c + QPointF(r * 0.25, r * 1.7));
    p.setBrush(QColor(140, 90, 50));
    p.drawRect(QRectF(c.x() - r * 0.28, c.y() + r * 1.7, r * 0.56, r * 0.4));
    p.restore();
}

// Runs after meadow, because the bank rises behind the house: at x 271 its edge is near y 224,
// while the walls stand on y 250. Parts are painted so that the roof covers the foot of the
// chimney.
void cabin(QPainter& p, const Look& look)
{
    // The light is already applied here, so the log shades below scale this colour without
    // applying it again.
    const QColor log = look.light.apply(QColor(140, 90, 54));
    p.save();
    // Smoke from the chimney.
    Rng rng(231);
    for (int i = 0; i < 9; ++i) {
        // The opacity falls from 150 to 38 over nine puffs. With twelve puffs it would drop below
        // zero and give an invalid colour.
        QColor smoke(230, 230, 236, 150 - i * 14);
        // This also switches off outlines for the chimney, walls and roof that follow the loop.
        p.setPen(Qt::NoPen);
        p.setBrush(smoke);
        p.drawEllipse(QPointF(292 + i * 3.5 + rng.range(-2, 2), 176 - i * 9), 4 + i * 1.2, 3 + i);
    }
    p.setBrush(look.light.apply(QColor(110, 100, 100)));
    p.drawRect(QRectF(286, 176, 10, 24));
    // Walls of stacked logs.
    const QRectF wall(236, 208, 70, 42);
    // Seven logs of 6 pixels fill the 42-pixel wall, so the count, the step and the wall height
    // must change together. The gradient runs inside each log to make it look round.
    for (int i = 0; i < 7; ++i) {
        QLinearGradient g(0, wall.top() + i * 6, 0, wall.top() + i * 6 + 6);
        g.setColorAt(0, scaled(log, 1.2));
        g.setColorAt(1, scaled(log, 0.7));
        p.fillRect(QRectF(wall.left(), wall.top() + i * 6, wall.width(), 6), g);
    }
    for (int i = 0; i < 7; ++i) {
        p.setBrush(scaled(log, 1.1));
        p.drawEllipse(QPointF(wall.left() - 1, wall.top() + 3 + i * 6), 3, 3);
        p.drawEllipse(QPointF(wall.right() + 1, wall.top() + 3 + i * 6), 3, 3);
    }
    // Roof.
    p.setBrush(look.light.apply(look.autumn ? QColor(120, 60, 50) : QColor(70, 60, 80)));
    p.drawPolygon(QPolygonF({QPointF(228, 210), QPointF(271, 180), QPointF(314, 210)}));
    p.setBrush(look.light.apply(QColor(200, 190, 170)));
    p.drawPolygon(QPolygonF({QPointF(246, 208), QPointF(271, 190), QPointF(296, 208)}));
    p.setBrush(look.light.apply(QColor(60, 50, 50)));
    p.drawEllipse(QPointF(271, 200), 4, 4);
    // Door and windows with boxes of flowers.
    p.setBrush(look.light.apply(QColor(90, 50, 30)));
    p.drawRect(QRectF(264, 226, 13, 24));
    p.setBrush(look.light.apply(QColor(150, 200, 230)));
    p.drawRect(QRectF(244, 222, 14, 12));
    p.drawRect(QRectF(284, 222, 14, 12));
    p.setPen(QPen(look.light.apply(QColor(240, 236, 220)), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(244, 222, 14, 12));
    p.drawRect(QRectF(284, 222, 14, 12));
    p.drawLine(QPointF(251, 222), QPointF(251, 234));
    p.drawLine(QPointF(291, 222), QPointF(291, 234));
    p.setPen(Qt::NoPen);
    for (int w = 0; w < 2; ++w) {
        p.setBrush(look.light.apply(QColor(120, 70, 40)));
        p.drawRect(QRectF(242 + w * 40, 234, 18, 4));
        for (int i = 0; i < 5; ++i) {
            p.setBrush(look.light.apply(i % 2 ? QColor(240, 70, 90) : QColor(250, 220, 80)));
            p.drawEllipse(QPointF(244 + w * 40 + i * 3.5, 233), 1.8, 1.8);
        }
    }
    p.restore();
}

// Writes pixels directly and so needs the image without an open painter. It follows reflect, since
// the bank has to cover the lower end of the water.
void meadow(QImage& img, const Look& look)
{
    QPainterPath bank;
    bank.moveTo(0, kNearShore + 6);
    // Beyond x 220 the edge climbs 0.45 pixels per column, up to about 47 at the right border, to
    // form the slope behind the cabin.
    for (int x = 0; x <= 324; x += 3)
        bank.lineTo(x, kNearShore + 4 * std::sin(x / 23.0) - (x > 220 ? (x - 220) * 0.45 : 0));
    bank.lineTo(324, 324);
    bank.lineTo(0, 324);
    bank.closeSubpath();
    shadeInside(img, bank, [&](int x, int y, QColor) {
        // The noise is narrow across and long downwards, 2.2 by 9, which gives upright streaks
        // like grass.
        const double blades = fbm(x / 2.2, y / 9.0, 241, 3);
        const double patches = fbm(x / 30.0, y / 20.0, 242, 4);
        QColor c = mix(look.grassLow, look.grassHigh, patches * 0.8 + blades * 0.5 - 0.15);
        // A sandy path winding up to the cabin door.
        const double pathX = 190 + 60 * std::pow((324 - y) / 80.0, 1.3) + 8 * std::sin(y / 14.0);
        // Perspective narrows the path with distance, from a half width of about 19 at the lower
        // border to 7.6 at y 250.
        const double halfWidth = 6 + (y - 240) * 0.16;
        if (std::abs(x - pathX) < halfWidth)
            c = mix(QColor(196, 170, 126), QColor(150, 126, 90), fbm(x / 4.0, y / 4.0, 243, 3));
        return look.light.apply(scaled(c, 0.8 + (y - 240) / 300.0));
    });
}

// Must run after reflect, which fills the rows where the jetty and boat stand, and before meadow,
// which covers the shore end of the scene.
void jettyAndBoat(QPainter& p, const Look& look)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        p.setBrush(look.light.apply(i % 2 ? QColor(150, 110, 70) : QColor(170, 126, 80)));
        p.drawRect(QRectF(178 + i * 8, 236, 7, 5));
    }
    p.setBrush(look.light.apply(QColor(90, 64, 40)));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(180 + i * 22, 240, 3, 10));
    // Rowboat with two fishers.
    p.translate(98, 214);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QPointF(0, 5), 22, 3);
    p.setBrush(look.light.apply(QColor(200, 60, 50)));
    p.drawPolygon(QPolygonF({QPointF(-20, -3), QPointF(20, -4), QPointF(14, 4), QPointF(-15, 4)}));
    p.setBrush(look.light.apply(QColor(250, 240, 220)));
    p.drawRect(QRectF(-20, -4, 40, 2));
    p.setBrush(look.light.apply(QColor(250, 200, 60)));
    p.drawRoundedRect(QRectF(-12, -14, 7, 10), 3, 3);
    p.setBrush(look.light.apply(QColor(60, 120, 200)));
    p.drawRoundedRect(QRectF(5, -13, 7, 9), 3, 3);
    p.setBrush(look.light.apply(QColor(240, 200, 170)));
    p.drawEllipse(QPointF(-8.5, -17), 3, 3);
    p.drawEllipse(QPointF(8.5, -16), 3, 3);
    p.setPen(QPen(look.light.apply(QColor(60, 50, 40)), 0.8));
    p.drawLine(QPointF(10, -12), QPointF(34, -30));
    p.drawLine(QPointF(34, -30), QPointF(38, 0));
    p.restore();
}

// Painted after foreground so that the trunk stands in front of the rocks. The leaf clumps come
// after the trunk and hide its branch ends.
void bigTree(QPainter& p, const Look& look)
{
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient bark(8, 0, 36, 0);
    bark.setColorAt(0, look.light.apply(QColor(70, 50, 36)));
    bark.setColorAt(0.5, look.light.apply(QColor(120, 90, 60)));
    bark.setColorAt(1, look.light.apply(QColor(60, 42, 30)));
    p.setBrush(bark);
    QPolygonF trunk;
    trunk << QPointF(4, 300) << QPointF(40, 300) << QPointF(32, 230) << QPointF(30, 150) << QPointF(44, 96) << QPointF(38, 92)
          << QPointF(24, 140) << QPointF(12, 100) << QPointF(8, 104) << QPointF(16, 150) << QPointF(14, 230);
    p.drawPolygon(trunk);
    Rng rng(251);
    for (int i = 0; i < 60; ++i) {
        const QPointF c = rng.point(-10, 84, 6, 130);
        const double r = rng.range(8, 18);
        const QColor base = look.foliage[rng.between(0, 2)];
        // The light centre is shifted up and to the left of the clump, which makes a flat ellipse
        // look like a rounded mass.
        QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.4), r * 1.3);
        g.setColorAt(0, look.light.apply(scaled(base, 1.3)));
        g.setColorAt(1, look.light.apply(scaled(base, 0.65)));
        p.setBrush(g);
        p.drawEllipse(c, r, r * 0.85);
    }
    // Leaf texture dots.
    for (int i = 0; i < 260; ++i) {
        const QPointF c = rng.point(-6, 84, 4, 134);
        // Drawn in its own statement so that it comes before the foliage pick. As two arguments of
        // one call, the draws would have no fixed order.
        const double brightness = rng.range(0.7, 1.4);
        p.setBrush(look.light.apply(scaled(look.foliage[rng.between(0, 2)], brightness)));
        p.drawEllipse(c, 1.6, 1.2);
    }
    p.restore();
}

// Lays the things on the bank in front of the cabin. Its random numbers go to the flowers or
// leaves; rocks, blanket, fence and woodpile have fixed places.
void foreground(QPainter& p, const Look& look)
{
    Rng rng(261);
    p.save();
    p.setPen(Qt::NoPen);
    // Rocks at the left.
    const QPointF rocks[] = {{18, 306}, {44, 314}, {30, 290}};
    for (int i = 0; i < 3; ++i) {
        QRadialGradient g(rocks[i] + QPointF(-5, -6), 22);
        g.setColorAt(0, look.light.apply(QColor(190, 186, 178)));
        g.setColorAt(1, look.light.apply(QColor(96, 92, 90)));
        p.setBrush(g);
        p.drawEllipse(rocks[i], 16 - i * 2, 11 - i);
    }
    // Flowers (summer) or fallen leaves (autumn).
    static const QColor summer[] = {QColor(140, 90, 220), QColor(250, 250, 250), QColor(240, 60, 60), QColor(250, 210, 60)};
    for (int i = 0; i < 170; ++i) {
        const QPointF c = rng.point(50, 324, 258, 324);
        // Keeps a strip of 12 pixels on either side of the path's curve free of plants. A skipped
        // plant uses up its position draw but no colour, so fewer than 170 may appear.
        if (std::abs(c.x() - (190 + 60 * std::pow((324 - c.y()) / 80.0, 1.3))) < 12)
            continue;
        if (look.autumn) {
            p.setBrush(look.light.apply(look.foliage[rng.between(0, 2)]));
            p.save();
            p.translate(c);
            p.rotate(rng.range(0, 180));
            p.drawEllipse(QPointF(0, 0), 2.6, 1.4);
            p.restore();
        } else {
            const QColor col = summer[rng.between(0, 3)];
            // The first colour marks a tall flower: four dots going up 2.5 pixels at a time,
            // shrinking from 1.8 to 1.05 and growing lighter. The other colours become a round
            // blossom with a yellow centre.
            if (col == summer[0]) {
                for (int k = 0; k < 4; ++k) {
                    p.setBrush(look.light.apply(scaled(col, 1.0 + 0.1 * k)));
                    p.drawEllipse(c + QPointF(0, -k * 2.5), 1.8 - k * 0.25, 1.5);
                }
            } else {
                p.setBrush(look.light.apply(col));
                p.drawEllipse(c, 2, 2);
                p.setBrush(QColor(250, 200, 40));
                p.drawEllipse(c, 0.7, 0.7);
            }
        }
    }
    // Picnic blanket with a basket.
    p.save();
    // The blanket is laid out around its own centre, 50 by 24 units, so that a single turn tilts
    // squares, basket and fruit together.
    p.translate(128, 294);
    p.rotate(-8);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) {
            p.setBrush(look.light.apply((i + j) % 2 ? QColor(240, 240, 236) : QColor(220, 60, 70)));
            p.drawRect(QRectF(-25 + i * 10, -12 + j * 8, 10, 8));
        }
    p.setBrush(look.light.apply(QColor(190, 140, 70)));
    p.drawRoundedRect(QRectF(-6, -20, 16, 11), 2, 2);
    p.setPen(QPen(look.light.apply(QColor(140, 96, 50)), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-4, -27, 12, 12), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(look.light.apply(i == 1 ? QColor(120, 200, 60) : QColor(220, 40, 40)));
        p.drawEllipse(QPointF(-14 + i * 5, -1), 2.5, 2.5);
    }
    // Brings back the untilted coordinates and the empty pen, so the fence is drawn straight and
    // without outlines.
    p.restore();
    // Fence by the cabin and a woodpile.
    p.setBrush(look.light.apply(QColor(170, 130, 90)));
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(222 + i * 11, 262 + i * 2, 3, 20));
    p.drawRect(QRectF(220, 266, 50, 3));
    p.drawRect(QRectF(220, 274, 52, 3));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4 - i / 2; ++j) {
            p.setBrush(look.light.apply(QColor(150, 100, 60)));
            p.drawEllipse(QPointF(284 + j * 9 + (i % 2) * 4, 310 - i * 7), 4.5, 3.8);
            p.setBrush(look.light.apply(QColor(220, 180, 130)));
            p.drawEllipse(QPointF(284 + j * 9 + (i % 2) * 4, 310 - i * 7), 2.5, 2);
        }
    p.restore();
}

// Four wing ellipses and a thin body sit around each random centre. The colours cycle by index and
// take no draw from the sequence.
void butterflies(QPainter& p, uint32_t seed)
{
    Rng rng(seed);
    static const QColor colours[] = {QColor(250, 170, 40), QColor(120, 170, 250), QColor(250, 110, 170)};
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        const QPointF c = rng.point(60, 300, 190, 300);
        p.setBrush(colours[i % 3]);
        p.drawEllipse(c + QPointF(-2.2, -1), 2.4, 2);
        p.drawEllipse(c + QPointF(2.2, -1), 2.4, 2);
        p.drawEllipse(c + QPointF(-1.6, 1.6), 1.6, 1.4);
        p.drawEllipse(c + QPointF(1.6, 1.6), 1.6, 1.4);
        p.setBrush(QColor(40, 30, 30));
        p.drawRect(QRectF(c.x() - 0.4, c.y() - 2, 0.8, 4.5));
    }
    p.restore();
}

} // namespace

// The order of steps carries the depth of the picture, and reflect is its turning point: what
// should be mirrored has to be painted before it, and what floats on the water after it.
QImage lakePicture(Variant v)
{
    const Look look = lookFor(v);
    QImage img = canvas(324, 324);
    paintSky(img, kShore, look.sky);
    {
        // The braces end this painter before mountains changes the pixels. The same pattern is
        // used around reflect and meadow below.
        QPainter p(&img);
        smooth(p);
        glow(p, QPointF(70, 40), 40, QColor(255, 250, 230), 0.9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 252, 236));
        p.drawEllipse(QPointF(70, 40), 11, 11);
        if (look.festive)
            rainbow(p);
        Rng rng(271);
        p.setPen(QPen(QColor(50, 50, 60), 1.1, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 5; ++i) {
            const QPointF c = rng.point(120, 300, 16, 70);
            p.drawLine(c, c + QPointF(-4, -2));
            p.drawLine(c, c + QPointF(4, -2));
        }
    }
    mountains(img, look);
    {
        QPainter p(&img);
        smooth(p);
        forest(p, look);
        if (look.festive) {
            balloon(p, QPointF(150, 70), 15, QColor(240, 70, 70), QColor(250, 220, 80));
            balloon(p, QPointF(262, 44), 11, QColor(70, 150, 240), QColor(250, 250, 250));
            balloon(p, QPointF(214, 112), 8, QColor(120, 200, 90), QColor(250, 140, 40));
            balloon(p, QPointF(104, 124), 6, QColor(190, 90, 220), QColor(250, 230, 120));
        }
    }
    // Fills rows from the far shore down to just under the near bank, replacing what was painted
    // there. A boat or duck drawn earlier would be lost.
    reflect(img, kShore, kNearShore + 6, look.water, 0.7, 281);
    {
        QPainter p(&img);
        smooth(p);
        jettyAndBoat(p, look);
        // Ducks.
        for (int i = 0; i < 3; ++i) {
            // Three ducks in a slanting line at (150, 200), (164, 205) and (178, 210), on open
            // water well above the bank.
            const QPointF d(150 + i * 14, 200 + i * 5);
            p.setPen(Qt::NoPen);
            p.setBrush(look.light.apply(QColor(110, 80, 50)));
            p.drawEllipse(d, 4, 2.2);
            p.setBrush(look.light.apply(QColor(30, 110, 60)));
            p.drawEllipse(d + QPointF(3.5, -2.5), 1.8, 1.8);
            p.setPen(QPen(QColor(255, 255, 255, 120), 0.6));
            p.drawLine(d + QPointF(-10, 2.5), d + QPointF(-4, 2.5));
        }
    }
    meadow(img, look);
    QPainter p(&img);
    smooth(p);
    cabin(p, look);
    foreground(p, look);
    bigTree(p, look);
    if (look.autumn) {
        // Loose leaves drift in front of the finished scene on the left, around the big tree.
        // Position and turn are drawn in separate statements, which keeps their order fixed.
        Rng rng(291);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            p.setBrush(look.light.apply(look.foliage[i % 3]));
            p.save();
            p.translate(rng.point(0, 160, 60, 280));
            p.rotate(rng.range(0, 180));
            p.drawEllipse(QPointF(0, 0), 2.4, 1.3);
            p.restore();
        }
    }
    if (look.festive) {
        butterflies(p, 295);
        sparkles(p, QRectF(0, 0, 324, 170), 24, QColor(255, 255, 240), 296);
    }
    // Releases the image before grain works on its pixels and before it is returned.
    p.end();
    grain(img, 0.035, 6);
    return img;
}

} // namespace gen
