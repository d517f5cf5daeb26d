#include "TarvelockApp/Shell/DropDownSurface.h"

#include <LayerShellQt/window.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cstring>
#include <wayland-client.h>

namespace tarvelock {

namespace {

// Lists the compositor's globals on a queue of its own, so that none of Qt's own events are
// dispatched here, and tells whether the layer shell is among them.
bool compositorOffersLayerShell()
{
    auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>() : nullptr;
    wl_display* display = application ? application->display() : nullptr;
    if (!display)
        return false;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    bool offered = false;
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return offered;
}

} // namespace

bool DropDownSurface::available()
{
    static const bool offered =
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && compositorOffersLayerShell();
    return offered;
}

bool DropDownSurface::anchor(QWindow& window, QScreen& screen, QPoint reference, int gap)
{
    if (!available())
        return false;
    using Surface = LayerShellQt::Window;
    Surface* surface = Surface::get(&window);
    if (!surface)
        return false;
    const QRect area = screen.geometry();
    const bool top = reference.y() < area.center().y();
    const bool left = reference.x() < area.center().x();
    window.setScreen(&screen);
    surface->setScreenConfiguration(Surface::ScreenFromQWindow);
    surface->setLayer(Surface::LayerTop);
    surface->setScope(QStringLiteral("tarvelock"));
    // The bar's own zone is kept clear: a zone of 0 puts the surface beside it, not under it.
    surface->setExclusiveZone(0);
    surface->setAnchors(Surface::Anchors(top ? Surface::AnchorTop : Surface::AnchorBottom) |
                        (left ? Surface::AnchorLeft : Surface::AnchorRight));
    surface->setMargins(QMargins(0, top ? gap : 0, 0, top ? 0 : gap));
    // The find takes the keys when the window opens; a click elsewhere takes them away and so
    // closes the window.
    surface->setKeyboardInteractivity(Surface::KeyboardInteractivityOnDemand);
    return true;
}

} // namespace tarvelock
