/*
 * Serves a tray item's state to the D-Bus host and passes the host's clicks on to the handlers.
 * setLook stores the new look and rebuilds the icon's wire form before it emits a signal, so a
 * host that reads a property in answer gets the new state. Clicks go through the caller check and
 * then wait for the event loop.
 */
#include "platform/linux/StatusNotifierItemAdaptor.h"

#include <QTimer>
#include <QtEndian>

namespace tarvelock {

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(QObject* object, QDBusConnection bus,
                                                     const QDBusObjectPath& menuPath,
                                                     const StatusNotifierItem::Handlers& handlers)
    : QDBusAbstractAdaptor(object)
    , m_callers(std::move(bus))
    , m_menuPath(menuPath)
    , m_handlers(handlers)
{
}

void StatusNotifierItemAdaptor::setLook(const StatusNotifierItem::Look& look)
{
    const StatusNotifierItem::Look before = std::exchange(m_look, look);
    // The list is converted only when the pixels differ, so that reads of IconPixmap can return it
    // as it is.
    if (before.icon != look.icon) {
        m_icon.clear();
        for (const auto& pixmap : look.icon)
            m_icon.append(toDBus(pixmap));
    }
    // Pixels, name and theme path share one signal, so a change of all three still emits NewIcon
    // once.
    if (before.icon != look.icon || before.iconName != look.iconName ||
        before.iconThemePath != look.iconThemePath)
        Q_EMIT NewIcon();
    if (before.title != look.title)
        Q_EMIT NewTitle();
    if (before.toolTip != look.toolTip)
        Q_EMIT NewToolTip();
}

DBusIconPixmap StatusNotifierItemAdaptor::toDBus(const StatusNotifierItem::Pixmap& pixmap)
{
    // Four bytes for each pixel, left uninitialized because the loop below writes them all.
    DBusIconPixmap out{pixmap.width, pixmap.height, QByteArray(pixmap.argb.size() * 4, Qt::Uninitialized)};
    auto* bytes = reinterpret_cast<uchar*>(out.bytes.data());
    // The pixel 0x80FF0000 becomes the bytes 80 FF 00 00 whatever the machine's own byte order.
    for (qsizetype index = 0; index < pixmap.argb.size(); ++index)
        qToBigEndian<quint32>(pixmap.argb[index], bytes + index * 4);
    return out;
}

void StatusNotifierItemAdaptor::ContextMenu(int x, int y, const QDBusMessage& message)
{
    if (m_callers.admits(message))
        later(m_handlers.contextMenu, {x, y});
}

void StatusNotifierItemAdaptor::Activate(int x, int y, const QDBusMessage& message)
{
    if (m_callers.admits(message))
        later(m_handlers.activate, {x, y});
}

void StatusNotifierItemAdaptor::SecondaryActivate(int x, int y, const QDBusMessage& message)
{
    if (m_callers.admits(message))
        later(m_handlers.secondaryActivate, {x, y});
}

void StatusNotifierItemAdaptor::Scroll(int, const QString&, const QDBusMessage& message)
{
    // The item has nothing to scroll through.
    m_callers.admits(message);
}

void StatusNotifierItemAdaptor::later(const std::function<void(QPoint)>& handler, QPoint at)
{
    // Calling an empty std::function would throw, so a click without a handler ends here.
    if (!handler)
        return;
    // The lambda holds its own copy of the handler, and with `this` as context a pending call is
    // dropped if the adaptor is destroyed first.
    QTimer::singleShot(0, this, [handler, at] { handler(at); });
}

} // namespace tarvelock
