/*
 * Builds a page's URL by extending the base's path: /a and b give /a/b, query kept.
 */
#include "TarvelockApp/Views/PanelPage.h"

namespace tarvelock {

QUrl panelPage(const QUrl& panel, const QString& relative)
{
    QUrl page = panel;
    QString path = page.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    page.setPath(path + relative);
    return page;
}

} // namespace tarvelock
