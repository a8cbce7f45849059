/*
 * Supplies the drawing helpers of the picture generator: repeatable noise, colour arithmetic,
 * fonts that shrink to fit, and a few shapes. fbm() layers noise(), which blends lattice() values,
 * and grain() uses both to vary brightness. Noise depends only on position and seed, while Rng
 * carries state, so the order of its calls changes the result. outlinedText(), glow() and
 * bevelPanel() restore the painter; smooth() leaves its hints set, and fillStar() draws with the
 * caller's pen and brush.
 */
#include "Paint.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gen {

namespace {

// Below this a legend no longer reads on a 640×480 screen.
constexpr int kSmallestLegible = 8;

} // namespace

uint64_t Rng::next()
{
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    // Dropping 11 bits leaves 53, as many as a double holds exactly, so the result reaches 0 but
    // never 1.
    return double(next() >> 11) / double(1ull << 53);
}

// Both ends are included: 1 and 6 give six values. hi must not be below lo; at lo - 1 the divisor
// is zero.
int Rng::between(int lo, int hi)
{
    return lo + int(next() % uint64_t(hi - lo + 1));
}

namespace {

// Hashes a grid point to a value from 0 to 1, both included. Unsigned arithmetic wraps, so
// negative coordinates work too.
double lattice(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

// Eases 0 to 1 with no slope at either end, so neighbouring noise cells join without a crease;
// 0.25 becomes about 0.156.
double fade(double t) { return t * t * (3 - 2 * t); }

} // namespace

double noise(double x, double y, uint32_t seed)
{
    // Floor, unlike a plain cast, keeps the fraction positive below zero: -0.25 lies in cell -1 at
    // 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = fade(x - fx), ty = fade(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, uint32_t seed, int octaves)
{
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        amp *= 0.5;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 9.7;
    }
    // Dividing by the summed weights keeps the result within 0 to 1; two octaves weigh 0.5 + 0.25
    // = 0.75. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

int clamp255(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

// t is clamped, so callers may pass shares outside 0 to 1. Alpha is not carried over: the result
// is opaque.
QColor mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor(clamp255(a.red() + (b.red() - a.red()) * t),
                  clamp255(a.green() + (b.green() - a.green()) * t),
                  clamp255(a.blue() + (b.blue() - a.blue()) * t));
}

QColor scaled(const QColor& c, double f)
{
    return QColor(clamp255(c.red() * f), clamp255(c.green() * f), clamp255(c.blue() * f));
}

QImage canvas(int w, int h, const QColor& fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

void smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

void grain(QImage& img, double amount, uint32_t seed, const QRect& area)
{
    const QRect r = area.isNull() ? img.rect() : area;
    shade(img, r, [&](int x, int y, QColor c) {
        // n lies within -1.5 to 1.5, so an amount of 0.1 scales brightness by 0.85 to 1.15. Coarse
        // patches and single-pixel speckle are added together.
        const double n = (fbm(x * 0.35, y * 0.35, seed, 2) - 0.5) * 2 + (lattice(x, y, seed + 7) - 0.5);
        const double f = 1.0 + amount * n;
        return scaled(c, f);
    });
}

QFont jpFont(int pixels, bool bold)
{
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont titleFont(int pixels, bool bold)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Tries each pixel size from the font's own down to the smallest legible one and throws if none
// fits. The font must be sized in pixels, since pixelSize() is -1 otherwise. Height counts only
// for text with line breaks.
QFont fitted(const QFont& font, const QString& text, const QRectF& box, int flags)
{
    const bool lines = text.contains(QLatin1Char('\n'));
    QFont f = font;
    for (int pixels = font.pixelSize(); pixels >= kSmallestLegible; --pixels) {
        f.setPixelSize(pixels);
        const QRectF needed = QFontMetricsF(f).boundingRect(box, flags, text);
        if (needed.width() <= box.width() && (!lines || needed.height() <= box.height()))
            return f;
    }
    throw std::runtime_error("\"" + text.toStdString() + "\" does not fit its place in the picture");
}

void outlinedText(QPainter& p, const QPointF& baseline, const QString& text, const QFont& font,
                  const QBrush& fill, const QColor& outline, double outlineWidth)
{
    QPainterPath path;
    path.addText(baseline, font, text);
    p.save();
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The fill covers the inner half of the stroke, so an outline of width 4 shows 2 pixels.
    p.drawPath(path);
    p.restore();
}

// Centres the drawn shape of the glyphs rather than the font's line box.
QPointF centredBaseline(const QRectF& box, const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    const QRectF b = path.boundingRect();
    return QPointF(box.center().x() - b.center().x(), box.center().y() - b.center().y());
}

void fillStar(QPainter& p, const QPointF& c, double outer, double inner, int points, double turn)
{
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius; the quarter turn back points the first
        // tip up.
        const double a = turn + M_PI * i / points - M_PI / 2;
        const double r = (i % 2) ? inner : outer;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    p.drawPolygon(poly);
}

void glow(QPainter& p, const QPointF& c, double radius, const QColor& colour, double strength)
{
    QRadialGradient g(c, radius);
    QColor inner = colour, mid = colour, outer = colour;
    inner.setAlphaF(std::min(1.0, 0.9 * strength));
    mid.setAlphaF(std::min(1.0, 0.35 * strength));
    // The rim keeps the colour and loses only its alpha, so the glow fades out without an edge.
    outer.setAlphaF(0);
    g.setColorAt(0, inner);
    g.setColorAt(0.35, mid);
    g.setColorAt(1, outer);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.restore();
}

void bevelPanel(QPainter& p, const QRectF& r, const QColor& face, double radius, bool sunken)
{
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, sunken ? scaled(face, 0.7) : scaled(face, 1.25));
    g.setColorAt(0.5, face);
    g.setColorAt(1, sunken ? scaled(face, 1.1) : scaled(face, 0.72));
    p.setPen(QPen(scaled(face, sunken ? 0.45 : 0.5), 1));
    p.setBrush(g);
    // With whole coordinates, the half-pixel inset centres the 1-pixel pen on pixels and keeps the
    // border sharp.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QColor hi = sunken ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 110);
    p.setPen(QPen(hi, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), std::max(0.0, radius - 1), std::max(0.0, radius - 1));
    p.restore();
}

} // namespace gen
