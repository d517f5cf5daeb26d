/*
 * Connects the list's model to the row painter: it fetches the device behind an index and hands it
 * on with its position and hover state. An index from another kind of model, or without a device,
 * paints nothing.
 */
#include "TarvelockApp/Views/DeviceRowDelegate.h"

#include "TarvelockApp/Views/DeviceListModel.h"
#include "TarvelockApp/Views/DeviceRow.h"
#include "TarvelockApp/Views/RowListView.h"

namespace tarvelock {

void DeviceRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const auto* rows = qobject_cast<const DeviceListModel*>(index.model());
    const Device* device = rows ? rows->device(index.row()) : nullptr;
    if (!device)
        return;
    // Without a RowListView as the widget the row is painted unhovered.
    const auto* view = qobject_cast<const RowListView*>(option.widget);
    DeviceRow::paint(*painter, option.rect, *device, index.row() == 0, view && view->showsWash(index));
}

QSize DeviceRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), DeviceRow::height());
}

} // namespace tarvelock
