#include "Stages.h"

#include "Paint.h"
#include "Scenery.h"

#include <cmath>
#include <stdexcept>

namespace gen {

QImage stagePicture(int stage, Variant variant)
{
    switch (stage) {
    case 1: return harbourPicture(variant);
    case 2: return lakePicture(variant);
    case 3: return shrinePicture(variant);
    case 4: return reefPicture(variant);
    }
    throw std::logic_error("no such stage");
}

QImage defaultPicture()
{
    // Quiet on purpose: soft grey-violet with a faint lattice of the board's
    // pieces and the game's name, so a partly covered template looks tidy.
    QImage img = canvas(324, 324);
    shade(img, img.rect(), [](int x, int y, QColor) {
        const double n = fbm(x / 60.0, y / 60.0, 909);
        QColor c = mix(QColor(150, 146, 170), QColor(200, 196, 214), 0.3 + 0.5 * n + 0.2 * (x + y) / 648.0);
        const int cx = (x + 52) % 54, cy = (y + 52) % 54;
        if (cx < 4 || cy < 4)
            c = scaled(c, 0.92);
        return c;
    });
    QPainter p(&img);
    smooth(p);
    p.setPen(QColor(110, 104, 136));
    p.setFont(titleFont(30));
    p.drawText(QRectF(0, 120, 324, 44), Qt::AlignCenter, QStringLiteral("TavrelonKDQ"));
    p.setFont(jpFont(13));
    p.drawText(QRectF(0, 166, 324, 24), Qt::AlignCenter, QStringLiteral("324 × 324"));
    return img;
}

} // namespace gen
