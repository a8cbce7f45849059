#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <cstdint>

// Drawing helpers shared by every picture of the generator. Everything here
// is deterministic: noise comes from integer hashes, never from a clock.
namespace gen {

// Small seeded generator (splitmix64), so each picture has its own stream.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();                         // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int between(int lo, int hi);              // [lo, hi]
    bool chance(double p) { return uniform() < p; }
    // A point in the box. y is drawn before x, the order the pictures were
    // made in; draws inside one argument list would follow the compiler's order.
    QPointF point(double xlo, double xhi, double ylo, double yhi)
    {
        const double y = range(ylo, yhi);
        return {range(xlo, xhi), y};
    }

private:
    uint64_t state_;
};

double noise(double x, double y, uint32_t seed);                 // smooth value noise in [0, 1]
double fbm(double x, double y, uint32_t seed, int octaves = 5);  // fractal sum in [0, 1]

QColor mix(const QColor& a, const QColor& b, double t);
QColor scaled(const QColor& c, double f);                        // brightness factor, clamped
int clamp255(double v);

// A fresh opaque canvas for painting.
QImage canvas(int w, int h, const QColor& fill = Qt::black);
void smooth(QPainter& p);

// Fills every pixel from a function of its position (used for skies, water, nebulae).
template <typename F>
void shade(QImage& img, const QRect& area, F colourAt)
{
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            line[x] = colourAt(x, y, QColor::fromRgb(line[x])).rgb();
    }
}

// Gentle grain so no area is perfectly flat.
void grain(QImage& img, double amount, uint32_t seed, const QRect& area = QRect());

QFont jpFont(int pixels, bool bold = false);
QFont titleFont(int pixels, bool bold = true);
// The font at the largest size up to its own at which the text, drawn into
// the box with the flags, is not cut; throws when even a small size is, so no
// picture leaves the generator with a word cut off.
QFont fitted(const QFont& font, const QString& text, const QRectF& box, int flags = Qt::AlignCenter);

// Text with an outline drawn under the fill.
void outlinedText(QPainter& p, const QPointF& baseline, const QString& text, const QFont& font,
                  const QBrush& fill, const QColor& outline, double outlineWidth);
// Centres text on a rectangle (by its tight bounds) and returns the baseline used.
QPointF centredBaseline(const QRectF& box, const QString& text, const QFont& font);

void fillStar(QPainter& p, const QPointF& c, double outer, double inner, int points, double turn = 0);
void glow(QPainter& p, const QPointF& c, double radius, const QColor& colour, double strength = 1.0);

// Bevelled plate like a moulded button or panel.
void bevelPanel(QPainter& p, const QRectF& r, const QColor& face, double radius, bool sunken = false);

} // namespace gen
