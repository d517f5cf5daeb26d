/*
 * Asks the X server which foreground colour the system tray wants for its icons. The path leads
 * from the screen's tray selection to the window that owns it and then to the colour property on
 * that window. Each step waits for the server's reply, and a missing link gives no colour.
 */
#include "platform/linux/X11TrayForeground.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tarvelock {

namespace {

// xcb allocates its replies with malloc, so they must go back through free and not delete.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template<typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name)
{
    // The 1 asks for existing atoms only: a name that nobody has interned yields XCB_ATOM_NONE and
    // is not created. The nullptr discards error details, so a failure shows as a null reply.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The X screen the display names (":0.1" is screen 1), whose tray the icon docks in.
int screenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    // The search starts at the colon so that dots in a host name do not count: "my.host:0" gives 0
    // and "my.host:0.1" gives 1. An unset DISPLAY gives 0 too.
    const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
    return dot < 0 ? 0 : display.mid(dot + 1).toInt();
}

} // namespace

std::optional<QColor> X11TrayForeground::color() const
{
    // Null on other platforms such as Wayland, and before the application object exists.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t selection = atom(connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber()));
    const xcb_atom_t colors = atom(connection, "_NET_SYSTEM_TRAY_COLORS");
    if (selection == XCB_ATOM_NONE || colors == XCB_ATOM_NONE)
        return std::nullopt;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    // Twelve values: the foreground's red, green and blue, then those of error, warning and
    // success, each in 16 bits.
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, owner->owner, colors, XCB_ATOM_CARDINAL, 0, 12),
        nullptr));
    // The length is in bytes, so 12 covers the three foreground values; a tray that sets only
    // those is accepted. An unset property has format 0 and stops here.
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 3 * 4)
        return std::nullopt;
    // Points into the reply's memory, so it is valid only while `property` lives.
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
    QColor color;
    // Keeps the high byte of each 16-bit value: 0xffff becomes 255 and 0x8000 becomes 128. The
    // mask keeps the result within the 0 to 255 that setRgb accepts.
    color.setRgb(int((values[0] & 0xffff) >> 8), int((values[1] & 0xffff) >> 8),
                 int((values[2] & 0xffff) >> 8));
    return color;
}

} // namespace tarvelock
