#include "platform/widgets/ScreenPut.h"

#include <QBackingStore>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The X connection when the server takes the backing store's pixels as they
// lie in memory (32 bits a pixel, lowest byte first); null otherwise.
xcb_connection_t* plainConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return nullptr;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == 24)
            return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32 ? connection : nullptr;
    return nullptr;
}

// Whether `area` of `control` is shown as the control paints it: inside each
// of its parents and under none of the widgets stacked above it.
bool uncovered(const QWidget* control, QRect area)
{
    for (const QWidget* w = control; !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        area.translate(w->pos());
        if (!parent->rect().contains(area))
            return false;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisible() && above->geometry().intersects(area))
                return false;
        }
    }
    return true;
}

// Where a control's pixels lie in a window of the window system.
struct Placement {
    QWidget* top;
    QPoint offset;
};

// Where `area` of `control` shows one to one and uncovered: in its own window,
// or, for a control held on a graphics view, in the view's window when the view
// shows it unscaled at a whole pixel. Nothing otherwise.
std::optional<Placement> placeShown(const QWidget* control, const QRect& area)
{
    QWidget* top = control->window();
    if (!uncovered(control, area))
        return std::nullopt;
    const QPoint inTop = control->mapTo(top, QPoint());
    const QGraphicsProxyWidget* proxy = top->graphicsProxyWidget();
    if (!proxy)
        return Placement{top, inTop};
    const QGraphicsScene* scene = proxy->scene();
    if (!scene || scene->views().size() != 1 || scene->items().size() != 1)
        return std::nullopt;
    const QGraphicsView* view = scene->views().first();
    const QTransform toViewport = proxy->sceneTransform() * view->viewportTransform();
    const QPointF at = toViewport.map(QPointF(inTop));
    if (toViewport.type() > QTransform::TxTranslate || at != QPointF(at.toPoint()))
        return std::nullopt;
    QWidget* viewport = view->viewport();
    const QRect inViewport = area.translated(at.toPoint());
    if (!viewport->rect().contains(inViewport) || !uncovered(viewport, inViewport))
        return std::nullopt;
    QWidget* window = viewport->window();
    return Placement{window, viewport->mapTo(window, at.toPoint())};
}

// A graphics context for the window, made again when the window changes.
xcb_gcontext_t contextFor(xcb_connection_t* connection, xcb_window_t window)
{
    static xcb_window_t lastWindow = 0;
    static xcb_gcontext_t context = 0;
    if (window != lastWindow) {
        if (context)
            xcb_free_gc(connection, context);
        context = xcb_generate_id(connection);
        const uint32_t noExposures = 0;
        xcb_create_gc(connection, context, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        lastWindow = window;
    }
    return context;
}

} // namespace

bool putOnScreen(QWidget* control, const QImage& picture, const QRegion& changes)
{
    // Switched off, every picture takes Qt's way: a fault seen either way is not this path's.
    if (qEnvironmentVariableIntValue("TAVRELON_NO_SCREEN_PUT") == 1)
        return false;
    static xcb_connection_t* const connection = plainConnection();
    if (!connection || picture.format() != QImage::Format_RGB32 || !control->isVisible()
        || !control->updatesEnabled())
        return false;
    // A whole picture goes the usual way: one request carries at most 256 KB.
    constexpr qint64 kMostPixels = 32 * 1024;
    const QRegion area = changes.intersected(picture.rect()).intersected(control->rect());
    qint64 pixels = 0;
    for (const QRect& r : area)
        pixels += qint64(r.width()) * r.height();
    if (area.isEmpty() || pixels > kMostPixels)
        return false;
    const QRect bounds = area.boundingRect();
    const std::optional<Placement> place = placeShown(control, bounds);
    if (!place)
        return false;
    QWidget* top = place->top;
    const QPoint offset = place->offset;
    QWindow* handle = top->windowHandle();
    QBackingStore* store = top->backingStore();
    if (!handle || !handle->isExposed() || top->devicePixelRatio() != 1 || !store)
        return false;
    // Only a store that keeps its pixels in a plain image in our memory.
    QImage* shown = dynamic_cast<QImage*>(store->paintDevice());
    if (!shown || shown->devType() != QInternal::Image)
        return false;
    // An opaque window's store keeps its pixels with a full alpha byte, as the picture does.
    const bool opaqueStore = shown->format() == QImage::Format_RGB32
                             || (shown->format() == QImage::Format_ARGB32_Premultiplied
                                 && !handle->format().hasAlpha());
    if (!opaqueStore)
        return false;
    if (!shown->rect().contains(bounds.translated(offset)))
        return false;

    // The store's own painting bracket: it waits for the server only when it
    // still reads these pixels from an earlier flush, and keeps its record of
    // what to send again when the window is uncovered.
    const QRegion target = area.translated(offset);
    store->beginPaint(target);
    shown = dynamic_cast<QImage*>(store->paintDevice());
    if (!shown) {
        store->endPaint();
        return false;
    }
    for (const QRect& r : area) {
        const auto rowBytes = static_cast<size_t>(r.width()) * 4;
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(shown->scanLine(offset.y() + r.y() + y) + (offset.x() + r.x()) * 4,
                        picture.constScanLine(r.y() + y) + r.x() * 4, rowBytes);
    }
    store->endPaint();

    // The pixels as the store holds them, sent as its flush would send them.
    const xcb_window_t window = static_cast<xcb_window_t>(handle->winId());
    const xcb_gcontext_t context = contextFor(connection, window);
    for (const QRect& r : target) {
        const QImage part = shown->copy(r);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, context,
                      static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()),
                      static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), 0, 24,
                      static_cast<uint32_t>(part.sizeInBytes()), part.constBits());
    }
    xcb_flush(connection);
    return true;
}

} // namespace platform
