/*
 * Renders the few fixed pages of the local Panel by name. Only the "app" page has changing
 * content, the counts it reads from the usage collector at the moment of the request.
 */
#include "tools/devpanel/ConsolePage.h"

#include "tools/devpanel/HtmlPage.h"

namespace tarvelock::devpanel {

std::optional<QString> ConsolePage::render(const QString& name, const UsageCollector& usage)
{
    if (name == QLatin1String("app"))
        return HtmlPage::render(
            QStringLiteral("Console"),
            QStringLiteral("<p>This local Panel has no console. Devices sign in at "
                           "<a href=\"/device\">/device</a>.</p>"
                           "<p id=\"usage\">Usage events kept: %1 of at most %2; dropped: %3.</p>")
                .arg(usage.events().size())
                .arg(usage.capacity())
                .arg(usage.dropped()));
    if (name == QLatin1String("privacy"))
        return HtmlPage::render(
            QStringLiteral("Privacy"),
            QStringLiteral("<p>This local Panel keeps everything in memory on this computer "
                           "and forgets it when it stops.</p>"));
    if (name == QLatin1String("terms"))
        return HtmlPage::render(QStringLiteral("Terms"),
                                QStringLiteral("<p>This local Panel is for tests and demos only.</p>"));
    // Names are matched exactly and without a leading slash, so "App" or "/app" ends up here. The
    // server dereferences the result unchecked, so a name added to its route loop needs a branch
    // above.
    return std::nullopt;
}

} // namespace tarvelock::devpanel
