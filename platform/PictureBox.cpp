#include "platform/PictureBox.h"

#include "platform/Guard.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Columns [begin, end) of one row.
struct Span {
    int begin, end;
    friend bool operator==(const Span&, const Span&) = default;
};

// The runs of differing pixels of row y; runs closer than a few pixels are
// joined, as one rectangle costs less to repaint than many.
std::vector<Span> changedSpans(const QImage& a, const QImage& b, int y)
{
    constexpr int kJoin = 8;
    std::vector<Span> spans;
    const auto* p = reinterpret_cast<const quint32*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const quint32*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
        if (p[x] == q[x])
            continue;
        if (!spans.empty() && x - spans.back().end < kJoin)
            spans.back().end = x + 1;
        else
            spans.push_back({x, x + 1});
    }
    return spans;
}

// Where two pictures of one size and 32-bit format differ, widened by a pixel for
// the smoothing of a fractional screen scale.
QRegion changedRegion(const QImage& before, const QImage& after)
{
    QRegion region;
    std::vector<Span> open;
    int openTop = 0;
    const auto close = [&](int bottom) {
        for (const Span& s : open)
            region += QRect(s.begin, openTop, s.end - s.begin, bottom - openTop).adjusted(-1, -1, 1, 1);
    };
    const qsizetype lineBytes = qsizetype(before.width()) * 4;
    for (int y = 0; y < before.height(); ++y) {
        std::vector<Span> spans;
        if (std::memcmp(before.constScanLine(y), after.constScanLine(y), lineBytes) != 0)
            spans = changedSpans(before, after, y);
        if (spans == open)
            continue;
        close(y);
        open = std::move(spans);
        openTop = y;
    }
    close(before.height());
    return region;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::load(const QString& path)
{
    picture_.load(path);
    if (autoSize_)
        resize(picture_.size());
    update();
}

void PictureBox::place(int x, int y, int w, int h)
{
    setGeometry(x, y, w, h);
    if (!picture_.hasPicture())
        picture_.setSize(w, h);
}

void PictureBox::repaintNow()
{
    const QImage& now = std::as_const(picture_).image();
    const bool comparable = !stretch_ && !transparent_ && !shown_.isNull() && shown_.size() == now.size()
                            && shown_.format() == now.format() && now.depth() == 32;
    if (!comparable) {
        repaint();
        return;
    }
    const QRegion changed = changedRegion(shown_, now);
    if (changed.isEmpty())
        return;
    repaintingChanges_ = true;
    repaint(changed);
    repaintingChanges_ = false;
    shown_ = now;
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    // A partial paint from elsewhere leaves the rest of the screen unknown.
    if (!repaintingChanges_)
        shown_ = (QRegion(rect()) - e->region()).isEmpty() ? std::as_const(picture_).image() : QImage();
    if (!picture_.hasPicture())
        return;
    QPainter p(this);
    // On a dense screen a whole ratio turns each pixel into an even block;
    // a fractional one would make uneven blocks, so there it is smoothed.
    const qreal ratio = devicePixelRatioF();
    p.setRenderHint(QPainter::SmoothPixmapTransform, ratio != std::floor(ratio));
    const QImage& img = picture_.image();
    if (transparent_) {
        // Leaves out every pixel of the bottom-left pixel's colour.
        QImage keyed = img.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = picture_.transparentColor();
        for (int y = 0; y < keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
        p.drawImage(0, 0, keyed);
    } else if (stretch_) {
        p.drawImage(rect(), img);
    } else {
        p.drawImage(0, 0, img);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    pressed_ = true;
    if (onMouseDown) {
        const auto button = e->button();
        const QPoint pos = e->position().toPoint();
        // guard() runs the lambda before returning, so capturing the locals by reference holds.
        guard([&] { onMouseDown(button, pos); });
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    // Dragging out of the control before letting go gives no click.
    if (wasPressed && rect().contains(e->position().toPoint()) && e->button() == Qt::LeftButton
        && onClick)
        guard(onClick);
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouseMove) {
        const QPoint pos = e->position().toPoint();
        guard([&] { onMouseMove(pos); });
    }
}

void PictureBox::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QWidget::changeEvent(e);
}

} // namespace platform
