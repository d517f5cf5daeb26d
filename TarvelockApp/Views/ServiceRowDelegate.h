#pragma once

#include <QAbstractItemDelegate>

namespace tarvelock {

class UrlOpener;

// Paints the rows of a ServiceListModel with ServiceRow; a click on a row's link label opens
// the link, and only the label shows the link's tooltip. A plain row whose name is cut shows
// the whole name as its tooltip.
class ServiceRowDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    explicit ServiceRowDelegate(UrlOpener& opener, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    UrlOpener& m_opener;
};

} // namespace tarvelock
