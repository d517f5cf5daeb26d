#pragma once

#include "platform/Appearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <chrono>
#include <optional>

namespace tarvelock {

// The appearance from the desktop portal's colour-scheme setting (org.freedesktop.appearance),
// read without blocking and then followed through its change signal; until the portal answers,
// where it has no preference and where it does not answer within the time-out, from the
// application's palette. Without a GUI application it is other. The change handler also runs
// when the first answer differs from the palette's guess.
class PortalAppearance final : public QObject, public Appearance {
    Q_OBJECT

public:
    // Nothing waits for the answer, so a portal that is still starting (as at login, when the
    // client is started with the session) is given the bus's usual time.
    static constexpr std::chrono::milliseconds defaultTimeout{25000};

    explicit PortalAppearance(QDBusConnection bus, std::chrono::milliseconds timeout = defaultTimeout,
                              QObject* parent = nullptr);

    Kind current() const override;
    void setChangeHandler(std::function<void()> handler) override;

    // The kind a colour-scheme value stands for: 1 prefers dark, 2 prefers light, 0 none.
    static std::optional<Kind> fromColorScheme(uint value);

private Q_SLOTS:
    void readAnswered(const QDBusMessage& reply);
    void settingChanged(const QDBusMessage& message);

private:
    static Kind fromPalette();

    std::optional<Kind> m_portal;
    std::function<void()> m_handler;
};

} // namespace tarvelock
