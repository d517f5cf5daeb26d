#pragma once

#include <QAbstractItemDelegate>

namespace tarvelock {

// Paints the rows of a DeviceListModel with DeviceRow.
class DeviceRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace tarvelock
