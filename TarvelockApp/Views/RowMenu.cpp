/*
 * Fills a row's context menu in its constructors, where each entry is an action wired to a handler
 * that captures its text or link by value, so the menu does not need the Device or Service once it
 * is built. The Pasteboard and the UrlOpener are captured by reference and must outlive the menu.
 */
#include "TarvelockApp/Views/RowMenu.h"

#include "TarvelockApp/Style/PopupStyle.h"
#include "TarvelockApp/Views/CopyToPasteboard.h"

#include "TarvelockKit/Json/Utf8.h"
#include "TarvelockKit/Status/Device.h"
#include "TarvelockKit/Status/Service.h"

#include "platform/UrlOpener.h"

namespace tarvelock {

RowMenu::RowMenu(const Device& device, Pasteboard& pasteboard, QWidget* parent)
    : QMenu(parent)
{
    PopupStyle::follow(*this);
    addCopy(tr("Copy Address"), fromUtf8(device.address), pasteboard);
    if (!device.dnsName.empty())
        addCopy(tr("Copy DNS Name"), fromUtf8(device.dnsName), pasteboard);
}

RowMenu::RowMenu(const Service& service, Pasteboard& pasteboard, UrlOpener& opener, QWidget* parent)
    : QMenu(parent)
{
    PopupStyle::follow(*this);
    addCopy(tr("Copy Address"), fromUtf8(service.address), pasteboard);
    if (const auto link = service.link()) {
        // A copy for the handler to hold, since `link` ends with this block, long before "Open"
        // can be chosen.
        const QUrl url = *link;
        connect(addAction(tr("Open")), &QAction::triggered, this, [&opener, url] { opener.open(url); });
        // The link the row opens, which is what "Open" opens too.
        addCopy(tr("Copy Link"), url.toString(), pasteboard);
    }
}

void RowMenu::addCopy(const QString& label, const QString& text, Pasteboard& pasteboard)
{
    connect(addAction(label), &QAction::triggered, this,
            [&pasteboard, text] { copyToPasteboard(pasteboard, text); });
}

} // namespace tarvelock
