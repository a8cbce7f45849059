// What the idle face's frames cost at the least on this machine: a window that
// wakes at the face loop's frame times and does nothing ("wake"), or puts a
// 60×45 picture straight on the window with one PutImage request ("put"), the
// cheapest way a frame can reach the screen. measure.sh runs it beside the game.
#include "rules/FaceLoops.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool put = argc > 1 && std::strcmp(argv[1], "put") == 0;
    if (argc < 2 || (!put && std::strcmp(argv[1], "wake") != 0)) {
        std::fprintf(stderr, "usage: idle_floor wake|put\n");
        return 2;
    }
    QWidget window;
    window.resize(640, 480);
    window.show();

    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (put && !connection) {
        std::fprintf(stderr, "idle_floor: put needs an X11 display\n");
        return 1;
    }
    xcb_gcontext_t context = 0;
    std::vector<uint32_t> pixels(60 * 45);

    // The face loop's frames, each after the ticks since the last one.
    constexpr int kTickMs = 100;
    const auto& loop = faces::kIdleLoop;
    std::size_t next = 0;
    int lastTick = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (put) {
            const auto w = static_cast<xcb_window_t>(window.winId());
            if (!context) {
                context = xcb_generate_id(connection);
                const uint32_t noExposures = 0;
                xcb_create_gc(connection, context, w, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
            }
            std::fill(pixels.begin(), pixels.end(), next % 2 ? 0x00e0c0a0u : 0x00a0c0e0u);
            xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w, context, 60, 45, 10, 10, 0, 24,
                          static_cast<uint32_t>(pixels.size() * 4),
                          reinterpret_cast<const uint8_t*>(pixels.data()));
            xcb_flush(connection);
        }
        lastTick = loop[next].tick;
        next = (next + 1) % loop.size();
        const int ticks = next == 0 ? loop[0].tick : loop[next].tick - lastTick;
        timer.start(ticks * kTickMs);
    });
    timer.start(loop[0].tick * kTickMs);
    return app.exec();
}
