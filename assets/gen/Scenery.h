#pragma once

#include "Assets.h"
#include "Paint.h"

#include <QPainterPath>
#include <functional>

// Building blocks of the stage pictures.
namespace gen {

// How a scene is lit: daylight colours are turned into the variant's light.
struct Light {
    double brightness = 1.0;
    QColor tint = Qt::white;
    double tintAmount = 0.0;
    QColor apply(const QColor& c) const { return mix(scaled(c, brightness), tint, tintAmount); }
};

struct SkyLook {
    QColor top, horizon;
    QColor cloudLit, cloudShade;
    double cover;        // 0 = clear .. 1 = overcast
    uint32_t seed;
    QPointF glowAt = {};           // the sky brightens around the sun or moon
    QColor glowColour = Qt::white;
    double glowRadius = 0;
};

// Gradient sky with soft, lit clouds down to the horizon line.
void paintSky(QImage& img, int horizon, const SkyLook& look);

// Blends f(x, y) into the image inside an antialiased path.
void shadeInside(QImage& img, const QPainterPath& path, const std::function<QColor(int, int, QColor)>& f);

// The ridge height of a range of hills: y of the crest at x.
double ridge(double x, double base, double amplitude, double scale, uint32_t seed);

void starField(QPainter& p, const QRectF& area, int count, uint32_t seed);
// A band of faint glow and dense stars from one point of the sky to another.
void milkyWay(QPainter& p, const QPointF& from, const QPointF& to, double width, uint32_t seed);
void firework(QPainter& p, const QPointF& c, double radius, const QColor& colour, uint32_t seed);
void sparkles(QPainter& p, const QRectF& area, int count, const QColor& colour, uint32_t seed);
// A string of glowing paper lanterns.
void lanterns(QPainter& p, const QPointF& a, const QPointF& b, double sag, int count, const QColor& colour);

// Mirrors the rows above `surface` into the rows below, darkened towards
// `water` and rippled.
void reflect(QImage& img, int surface, int bottom, const QColor& water, double strength, uint32_t seed,
             int left = 0, int right = -1);

// Trees.
void conifer(QPainter& p, const QPointF& base, double height, const QColor& colour);
void roundTree(QPainter& p, const QPointF& base, double height, const QColor& leaves, const QColor& trunk, uint32_t seed);

} // namespace gen
