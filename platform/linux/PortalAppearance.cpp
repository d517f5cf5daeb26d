/*
 * Chooses between dark and light from two sources: what the desktop portal last said over D-Bus,
 * and a guess from the application's palette. The constructor subscribes to changes and then asks
 * for the present value; both answers arrive on the event loop and end in m_portal, which
 * current() prefers while it is set. The handler runs after m_portal is updated, so it can call
 * current() for the new kind.
 */
#include "platform/linux/PortalAppearance.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace tarvelock {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal wraps the value in one variant, or in two for its older Read method.
std::optional<uint> colorScheme(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // Another type is refused rather than converted, so a text "1" does not count as dark.
    if (value.typeId() != QMetaType::UInt)
        return std::nullopt;
    return value.toUInt();
}

} // namespace

PortalAppearance::PortalAppearance(QDBusConnection bus, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
{
    // Without a bus m_portal stays empty, and current() keeps answering from the palette.
    if (!bus.isConnected())
        return;
    // Subscribing before the Read call leaves no gap in which a change could go unnoticed.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QDBusMessage)));
    // The answer is awaited on the event loop, so the first frames are drawn with the palette's
    // guess and redrawn when the portal has spoken.
    auto request =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    request << appearanceGroup << colorSchemeKey;
    bus.callWithCallback(request, this, SLOT(readAnswered(QDBusMessage)), int(timeout.count()));
}

std::optional<Appearance::Kind> PortalAppearance::fromColorScheme(uint value)
{
    switch (value) {
    case 1:
        return Kind::dark;
    case 2:
        return Kind::light;
    default:
        return std::nullopt;
    }
}

Appearance::Kind PortalAppearance::current() const
{
    return m_portal ? *m_portal : fromPalette();
}

void PortalAppearance::setChangeHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void PortalAppearance::readAnswered(const QDBusMessage& reply)
{
    if (reply.arguments().isEmpty())
        return;
    const auto scheme = colorScheme(reply.arguments().constFirst());
    if (!scheme)
        return;
    // Taken before m_portal changes: with a dark palette, an answer of 1 leaves the kind as it was
    // and the handler is not run, while 2 turns it light and runs it.
    const auto before = current();
    m_portal = fromColorScheme(*scheme);
    if (current() != before && m_handler)
        m_handler();
}

void PortalAppearance::settingChanged(const QDBusMessage& message)
{
    const auto arguments = message.arguments();
    // The signal is shared by the portal's other settings, so both group and key must match.
    if (arguments.size() != 3 || arguments[0].toString() != appearanceGroup ||
        arguments[1].toString() != colorSchemeKey)
        return;
    const auto scheme = colorScheme(arguments[2]);
    // A value of another type clears the earlier preference and brings the palette back, whereas
    // readAnswered() ignores such a value.
    m_portal = scheme ? fromColorScheme(*scheme) : std::nullopt;
    if (m_handler)
        m_handler();
}

Appearance::Kind PortalAppearance::fromPalette()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Kind::other;
    const auto palette = QGuiApplication::palette();
    // Text lighter than its background means a dark theme; equal lightness counts as light.
    const bool dark =
        palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
    return dark ? Kind::dark : Kind::light;
}

} // namespace tarvelock
