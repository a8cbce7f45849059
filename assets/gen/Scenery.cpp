/*
 * Paints scenery procedurally in two ways. The sky, masked shading and water reflection work pixel
 * by pixel on a QImage, while stars, fireworks, lanterns and trees are drawn as shapes through the
 * caller's QPainter, with their state changes wrapped in save and restore. Irregularity comes from
 * noise or an Rng started from the seed argument, so adding or reordering random draws changes
 * everything drawn after them. The reflection reads what is already in the image, so whatever
 * should appear in the water must be painted first.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Eases from 0 at a to 1 at b with no kink at either end; a and b must differ. With a = 0, b = 1,
// x = 0.25 the result is 0.0625 * 2.5 = 0.156.
double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

void paintSky(QImage& img, int horizon, const SkyLook& look)
{
    shade(img, QRect(0, 0, img.width(), horizon), [&](int x, int y, QColor) {
        // The exponent holds the top colour longer: halfway down, t is about 0.41 instead of 0.5.
        const double t = std::pow(double(y) / horizon, 1.3);
        QColor c = mix(look.top, look.horizon, t);
        // The default radius of 0 switches the glow off and must not reach the division below.
        if (look.glowRadius > 0) {
            const double d = std::hypot(x - look.glowAt.x(), y - look.glowAt.y()) / look.glowRadius;
            // The glow weighs 0.75 at its centre and about 0.08 at one radius, so it fades out
            // without a visible rim.
            c = mix(c, look.glowColour, 0.75 * std::exp(-d * d * 2.2));
        }
        // Clouds stretched sideways, thinner near the top.
        const double n = fbm(x / 70.0, y / 26.0, look.seed, 6);
        // More cover lowers the noise level at which cloud begins. A cover of 0.5 gives no cloud
        // below 0.45 and full body from 0.72.
        const double body = smoothstep(1.0 - look.cover - 0.05, 1.0 - look.cover + 0.22, n);
        if (body > 0) {
            const double lit = fbm(x / 40.0 + 3, (y - 6) / 18.0, look.seed + 40, 4);
            QColor cloud = mix(look.cloudShade, look.cloudLit, std::clamp(lit * 1.4 - 0.2 + (1 - t) * 0.2, 0.0, 1.0));
            c = mix(c, cloud, body * 0.92);
        }
        // Faint wisps everywhere so that no patch of sky is flat.
        const double w = fbm(x / 22.0, y / 9.0, look.seed + 80, 3);
        return scaled(c, 0.94 + 0.12 * w);
    });
}

// Draws the path into a greyscale coverage mask, then uses that coverage as the blend weight, so
// edge pixels keep part of their old colour. f receives that old colour as its third argument.
void shadeInside(QImage& img, const QPainterPath& path, const std::function<QColor(int, int, QColor)>& f)
{
    // The extra pixel leaves room for antialiased edges; the intersection keeps every row and
    // column access below inside the image.
    const QRect box = path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1).intersected(img.rect());
    if (box.isEmpty())
        return;
    QImage mask(box.size(), QImage::Format_Grayscale8);
    // A new QImage holds uninitialised pixels, which would otherwise count as coverage.
    mask.fill(0);
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::white);
        // Mask pixel (0, 0) stands for the box's top-left corner, hence the subtraction when the
        // mask is read back.
        m.translate(-box.topLeft());
        m.drawPath(path);
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const uchar* a = mask.constScanLine(y - box.top());
        // Pixels are accessed as 32-bit QRgb, so the image must have a 32-bit format.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const int alpha = a[x - box.left()];
            if (!alpha)
                continue;
            const QColor old = QColor::fromRgb(line[x]);
            line[x] = mix(old, f(x, y, old), alpha / 255.0).rgb();
        }
    }
}

// Samples the noise along one fixed row, so the crest depends on x alone. Since y grows downwards,
// subtracting raises it: base 200, amplitude 60 and noise 0.5 give 170.
double ridge(double x, double base, double amplitude, double scale, uint32_t seed)
{
    return base - amplitude * fbm(x / scale, 0.5, seed, 5);
}

void starField(QPainter& p, const QRectF& area, int count, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c = rng.point(area.left(), area.right(), area.top(), area.bottom());
        // This one draw sets opacity, size and rays together, so the bright stars are also the
        // large ones.
        const double b = rng.uniform();
        const QColor tint = rng.chance(0.2) ? QColor(255, 220, 180) : rng.chance(0.2) ? QColor(190, 210, 255) : QColor(255, 255, 255);
        QColor c1 = tint;
        c1.setAlphaF(0.35 + 0.65 * b);
        p.setBrush(c1);
        const double r = 0.35 + 0.9 * b * b;
        p.drawEllipse(c, r, r);
        if (b > 0.93) {
            QColor ray = tint;
            ray.setAlpha(140);
            p.setPen(QPen(ray, 0.6));
            p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
            p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
            // Without this reset the next star's disc would be outlined with the ray pen.
            p.setPen(Qt::NoPen);
        }
    }
    p.restore();
}

// The two end points must differ, because the normal is divided by the length of the axis.
void milkyWay(QPainter& p, const QPointF& from, const QPointF& to, double width, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    // Five faint strokes, narrowing from the full width to 0.28 of it, add up to a band that is
    // brightest along its middle.
    for (int i = 0; i < 5; ++i) {
        p.setPen(QPen(QColor(190, 190, 255, 16), width * (1.0 - i * 0.18), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
    }
    const QLineF axis(from, to);
    const QPointF normal(-axis.dy() / axis.length(), axis.dx() / axis.length());
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        const double t = rng.uniform();
        // Summing three uniform draws crowds the stars near the axis; the subtraction centres the
        // spread on zero.
        const double off = (rng.uniform() + rng.uniform() + rng.uniform() - 1.5) * width * 0.5;
        const QPointF c = axis.pointAt(t) + normal * off;
        p.setBrush(QColor(235, 235, 255, rng.between(70, 220)));
        const double r = rng.range(0.3, 0.9);
        p.drawEllipse(c, r, r);
    }
    p.restore();
}

void firework(QPainter& p, const QPointF& c, double radius, const QColor& colour, uint32_t seed)
{
    Rng rng(seed);
    glow(p, c, radius * 1.1, QColor(colour.red(), colour.green(), colour.blue(), 60), 0.6);
    p.save();
    const int rays = 26 + rng.between(0, 10);
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * M_PI * i / rays + rng.range(-0.06, 0.06);
        const double len = radius * rng.range(0.75, 1.0);
        const int dots = 7;
        for (int k = 1; k <= dots; ++k) {
            const double d = len * k / dots;
            // The droop grows with the square of the distance, so rays bend over towards their
            // tips: with radius 50, a dot 50 out sinks by 16.
            const QPointF at(c.x() + d * std::cos(a), c.y() + d * std::sin(a) + 0.08 * d * d / radius * 4);
            QColor dot = mix(QColor(255, 255, 230), colour, double(k) / dots);
            dot.setAlphaF(0.35 + 0.65 * k / dots);
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            const double r = 0.5 + 0.9 * k / dots;
            p.drawEllipse(at, r, r);
        }
    }
    p.setBrush(QColor(255, 255, 240));
    p.drawEllipse(c, 1.6, 1.6);
    p.restore();
}

void sparkles(QPainter& p, const QRectF& area, int count, const QColor& colour, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c = rng.point(area.left(), area.right(), area.top(), area.bottom());
        const double s = rng.range(1.5, 4.5);
        QColor col = colour;
        col.setAlpha(rng.between(150, 255));
        p.setBrush(col);
        fillStar(p, c, s, s * 0.25, 4, rng.range(0, 0.4));
    }
    p.restore();
}

void lanterns(QPainter& p, const QPointF& a, const QPointF& b, double sag, int count, const QColor& colour)
{
    auto at = [&](double t) {
        // The factor 4t(1 - t) peaks at 1 in the middle, so sag is the drop there. A sag of 20
        // lowers the rope by 15 at a quarter of the way.
        return QPointF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t + sag * 4 * t * (1 - t));
    };
    p.save();
    QPainterPath rope;
    rope.moveTo(a);
    for (int i = 1; i <= 40; ++i)
        rope.lineTo(at(i / 40.0));
    p.setPen(QPen(QColor(30, 20, 20), 0.9));
    // With a brush set, drawPath would also fill the area between the rope and its chord.
    p.setBrush(Qt::NoBrush);
    p.drawPath(rope);
    for (int i = 0; i < count; ++i) {
        // The half step keeps lanterns off the rope's ends: four of them hang at 0.125, 0.375,
        // 0.625 and 0.875.
        const QPointF c = at((i + 0.5) / count) + QPointF(0, 6);
        glow(p, c, 14, QColor(colour.red(), colour.green(), colour.blue(), 120), 0.8);
        p.setPen(QPen(QColor(40, 20, 20), 0.8));
        p.drawLine(c + QPointF(0, -6), c + QPointF(0, -3));
        QRadialGradient g(c, 6);
        g.setColorAt(0, QColor(255, 250, 210));
        g.setColorAt(0.6, colour.lighter(120));
        g.setColorAt(1, colour.darker(140));
        p.setBrush(g);
        p.drawEllipse(c, 4.2, 5.2);
        p.setPen(QPen(QColor(60, 20, 20, 140), 0.5));
        p.drawLine(c + QPointF(-4, -2), c + QPointF(4, -2));
        p.drawLine(c + QPointF(-4, 2), c + QPointF(4, 2));
        p.fillRect(QRectF(c.x() - 2.5, c.y() - 5.6, 5, 1.5), QColor(40, 30, 30));
        p.fillRect(QRectF(c.x() - 2.5, c.y() + 4.4, 5, 1.5), QColor(40, 30, 30));
    }
    p.restore();
}

// The surface row must be at least 1, so that a row exists above it to mirror, and left and right
// must lie within the image width, as columns are not clamped on writing.
void reflect(QImage& img, int surface, int bottom, const QColor& water, double strength, uint32_t seed, int left, int right)
{
    if (right < 0)
        right = img.width() - 1;
    const QImage source = img.copy();
    for (int y = surface; y < bottom && y < img.height(); ++y) {
        const double depth = double(y - surface) / std::max(1, bottom - surface);
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = left; x <= right; ++x) {
            // The sideways swing widens with depth, its factor growing from 4 at the surface
            // towards 14 at the bottom.
            const double wobble = (fbm(x / 30.0, y / 3.0, seed, 3) - 0.5) * (4 + 10 * depth);
            const int sx = std::clamp(int(x + wobble), 0, img.width() - 1);
            // With surface 100, row 110 mirrors row 90 before the wobble. The clamp keeps the
            // source above the water and repeats row 0 when the water is deeper than the picture
            // above it.
            const int sy = std::clamp(2 * surface - y - int(wobble * 0.3), 0, surface - 1);
            const QColor mirrored = QColor::fromRgb(source.pixel(sx, sy));
            const double ripple = fbm(x / 50.0, y / 2.2, seed + 5, 3);
            // At strength 0.7 the water colour's share rises from 0.3 at the surface towards 0.65
            // at the bottom.
            QColor c = mix(mirrored, water, std::clamp(1 - strength + depth * 0.35, 0.0, 1.0));
            c = scaled(c, 0.86 + 0.3 * ripple);
            line[x] = c.rgb();
        }
    }
}

void conifer(QPainter& p, const QPointF& base, double height, const QColor& colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(base.x() - height * 0.04, base.y() - height * 0.15, height * 0.08, height * 0.15), QColor(60, 40, 30));
    const int tiers = 4;
    // Tiers go from the bottom up, each overlapping the one below. For height 100 the first spans
    // 12 to 51 above the base and the last 57 to 100, ending exactly at the full height.
    for (int i = 0; i < tiers; ++i) {
        const double top = base.y() - height * (0.35 + 0.65 * (i + 1) / tiers);
        const double bottom = base.y() - height * (0.12 + 0.6 * i / tiers);
        const double half = height * 0.24 * (1.0 - 0.18 * i);
        QPolygonF tier;
        tier << QPointF(base.x(), top) << QPointF(base.x() + half, bottom) << QPointF(base.x() - half, bottom);
        QLinearGradient g(base.x() - half, 0, base.x() + half, 0);
        g.setColorAt(0, scaled(colour, 1.2));
        g.setColorAt(1, scaled(colour, 0.7));
        p.setBrush(g);
        p.drawPolygon(tier);
    }
    p.restore();
}

void roundTree(QPainter& p, const QPointF& base, double height, const QColor& leaves, const QColor& trunk, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(trunk);
    QPolygonF stem;
    stem << QPointF(base.x() - height * 0.06, base.y()) << QPointF(base.x() + height * 0.06, base.y())
         << QPointF(base.x() + height * 0.03, base.y() - height * 0.55) << QPointF(base.x() - height * 0.03, base.y() - height * 0.55);
    p.drawPolygon(stem);
    // The crown's centre lies above the stem's top at 0.55 of the height, so the leaves painted
    // afterwards hide where the trunk ends.
    const QPointF crown(base.x(), base.y() - height * 0.62);
    const double r = height * 0.34;
    for (int i = 0; i < 14; ++i) {
        const double a = rng.range(0, 2 * M_PI);
        const double d = rng.range(0, r * 0.6);
        const QPointF c(crown.x() + d * std::cos(a), crown.y() + d * std::sin(a) * 0.8);
        const double rr = r * rng.range(0.4, 0.62);
        // The gradient's centre is shifted up and left, so each clump looks lit from that side.
        QRadialGradient g(c + QPointF(-rr * 0.3, -rr * 0.4), rr * 1.2);
        g.setColorAt(0, scaled(leaves, 1.3));
        g.setColorAt(1, scaled(leaves, 0.72));
        p.setBrush(g);
        p.drawEllipse(c, rr, rr * 0.9);
    }
    p.restore();
}

} // namespace gen
