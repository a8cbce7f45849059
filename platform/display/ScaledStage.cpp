#include "platform/display/ScaledStage.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace platform {

ScaledStage::ScaledStage(QWidget* parent) : QGraphicsView(parent)
{
    setScene(&scene_);
    setFrameShape(QFrame::NoFrame);
    // The viewport's own fill gives the black bars and the black under the
    // widget; a background brush would fill every repainted pixel a second time.
    QPalette black = viewport()->palette();
    black.setColor(viewport()->backgroundRole(), Qt::black);
    viewport()->setPalette(black);
    setBackgroundBrush(Qt::NoBrush);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
}

ScaledStage::~ScaledStage()
{
    // The widget belongs to whoever put it here.
    release();
}

void ScaledStage::hold(QWidget* widget)
{
    release();
    widget->move(0, 0); // the proxy takes the widget's place as its own
    proxy_ = scene_.addWidget(widget);
    scene_.setSceneRect(QRectF(QPointF(0, 0), widget->size()));
    fit();
}

QWidget* ScaledStage::release()
{
    if (!proxy_)
        return nullptr;
    QWidget* widget = proxy_->widget();
    proxy_->setWidget(nullptr);
    delete proxy_;
    proxy_ = nullptr;
    return widget;
}

QRect ScaledStage::placement() const
{
    const QRectF shown = transform().mapRect(scene_.sceneRect());
    return {mapFromScene(scene_.sceneRect().topLeft()), shown.size().toSize()};
}

void ScaledStage::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    fit();
}

void ScaledStage::mouseMoveEvent(QMouseEvent* e)
{
    if (onPointerMove)
        onPointerMove(mapToScene(e->position().toPoint()));
    QGraphicsView::mouseMoveEvent(e);
}

// The stage shows the whole widget and never scrolls: the keys the widget
// leaves, the arrows among them, go on to the window instead of scrolling.
void ScaledStage::keyPressEvent(QKeyEvent* e) { QCoreApplication::sendEvent(&scene_, e); }

void ScaledStage::fit()
{
    const QSizeF content = scene_.sceneRect().size();
    if (content.isEmpty() || viewport()->width() <= 0)
        return;
    const qreal scale = std::min(viewport()->width() / content.width(), viewport()->height() / content.height());
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(scene_.sceneRect().center());
}

} // namespace platform
