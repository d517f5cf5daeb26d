/*
 * Connects the list view to ServiceRow: each call finds the service behind an index and passes it
 * on for painting, clicks or tooltips. Clicks and tooltips are tested against the same layout that
 * is painted, with the row rectangle taken from the style option. When no service is found,
 * nothing is painted or opened and any tooltip is hidden.
 */
#include "TarvelockApp/Views/ServiceRowDelegate.h"

#include "TarvelockApp/Views/RowListView.h"
#include "TarvelockApp/Views/ServiceListModel.h"
#include "TarvelockApp/Views/ServiceRow.h"

#include "TarvelockKit/Json/Utf8.h"

#include "platform/UrlOpener.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace tarvelock {

namespace {

// Gives null for an index of any other model, a proxy included, and for a row that is gone, so
// callers must check.
const Service* serviceOf(const QModelIndex& index)
{
    const auto* rows = qobject_cast<const ServiceListModel*>(index.model());
    return rows ? rows->service(index.row()) : nullptr;
}

// The whole label counts as a hit, including the gap between text and icon; a service in the plain
// form has no label and never matches.
bool onLink(const Service& service, const QRect& row, QPoint position)
{
    const auto link = ServiceRow::layout(row, service).link;
    return link && link->contains(position);
}

} // namespace

// The opener is kept by reference and must outlive the delegate.
ServiceRowDelegate::ServiceRowDelegate(UrlOpener& opener, QObject* parent)
    : QAbstractItemDelegate(parent)
    , m_opener(opener)
{
}

void ServiceRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const Service* service = serviceOf(index);
    if (!service)
        return;
    // The hover wash is known only to a RowListView; in any other widget the row is painted
    // without it.
    const auto* view = qobject_cast<const RowListView*>(option.widget);
    ServiceRow::paint(*painter, option.rect, *service, index.row() == 0, view && view->showsWash(index));
}

QSize ServiceRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), ServiceRow::height());
}

bool ServiceRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* click = static_cast<QMouseEvent*>(event);
    const Service* service = serviceOf(index);
    // Returning false leaves the event unhandled, so a release beside the label opens nothing.
    if (click->button() != Qt::LeftButton || !service ||
        !onLink(*service, option.rect, click->position().toPoint()))
        return false;
    if (const auto link = service->link())
        m_opener.open(*link);
    return true;
}

bool ServiceRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    const Service* service = serviceOf(index);
    if (service && onLink(*service, option.rect, event->pos())) {
        // The row's rectangle goes along so that Qt hides the tip once the cursor leaves the row.
        QToolTip::showText(event->globalPos(), ServiceRow::toolTip(*service), view->viewport(), option.rect);
        return true;
    }
    // A name cut short can still be read whole.
    if (service && ServiceRow::cutsName(option.rect, *service)) {
        QToolTip::showText(event->globalPos(), fromUtf8(service->name), view->viewport(), option.rect);
        return true;
    }
    // Nothing to show here, so a tip left over from the label or another row is taken down.
    // Returning true reports the event as handled.
    QToolTip::hideText();
    event->ignore();
    return true;
}

} // namespace tarvelock
