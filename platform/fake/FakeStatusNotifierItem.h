#pragma once

#include "platform/StatusNotifierItem.h"

namespace tarvelock {

// An item that keeps what it was given; a test plays the host through the handlers.
class FakeStatusNotifierItem final : public StatusNotifierItem {
public:
    bool hostAvailable() const override { return host; }
    bool hostRecoloursIcons() const override { return recolours; }
    void setHandlers(Handlers given) override { handlers = std::move(given); }
    void show() override { ++shows; }
    void setLook(const Look& given) override { look = given; }
    void setMenu(const QList<MenuEntry>& given) override { menu = given; }

    // The watcher takes the item, as it does some time after show().
    void registerWithWatcher() const
    {
        if (handlers.registered)
            handlers.registered();
    }

    // The host reads the icon, as it does once it hears of the registration.
    void readIcon() const
    {
        if (handlers.iconRead)
            handlers.iconRead();
    }

    bool host = true;
    bool recolours = true;
    int shows = 0;
    Handlers handlers;
    Look look;
    QList<MenuEntry> menu;
};

} // namespace tarvelock
