#include "TarvelockApp/Views/RowListView.h"

#include "TarvelockApp/Views/RowListModel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>

namespace tarvelock {

RowListView::RowListView(RowListModel& rows, QAbstractItemDelegate* delegate, QWidget* parent)
    : QListView(parent)
    , m_rows(rows)
{
    delegate->setParent(this);
    setItemDelegate(delegate);
    setModel(&rows);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The panel's scroll area takes the keys and Tab passes the rows by.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setUniformItemSizes(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    connect(&rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_painted.clear(); });
    fitHeight();
}

bool RowListView::isHovered(const QModelIndex& index) const
{
    return !m_hovered.isEmpty() && index.data(RowListModel::IDRole).toString() == m_hovered;
}

void RowListView::sync()
{
    if (m_rows.sync()) {
        // Laid out now, so that the panel is painted once for the new rows rather than once
        // per step of a delayed layout.
        doItemsLayout();
        fitHeight();
        return;
    }
    const QRect inSight = viewport()->visibleRegion().boundingRect();
    for (auto entry = m_painted.begin(); entry != m_painted.end();) {
        const QModelIndex index = m_rows.index(entry.key());
        const QRect area = visualRect(index);
        if (!index.isValid() || !area.intersects(inSight)) {
            entry = m_painted.erase(entry);
            continue;
        }
        if (index.data(RowListModel::LookRole).toByteArray() != entry->look ||
            isHovered(index) != entry->hover)
            viewport()->update(area);
        ++entry;
    }
}

QSize RowListView::sizeHint() const
{
    const int width = QListView::sizeHint().width();
    return QSize(width, m_rows.totalHeight());
}

void RowListView::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    for (QModelIndex index = indexAt(QPoint(0, area.top())); index.isValid();
         index = m_rows.index(index.row() + 1)) {
        if (visualRect(index).top() > area.bottom())
            break;
        m_painted.insert(index.row(), {index.data(RowListModel::LookRole).toByteArray(),
                                       index.data(RowListModel::IDRole).toString(), isHovered(index)});
    }
    QListView::paintEvent(event);
}

void RowListView::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(indexAt(event->position().toPoint()).data(RowListModel::IDRole).toString());
    QListView::mouseMoveEvent(event);
}

void RowListView::leaveEvent(QEvent* event)
{
    setHovered({});
    QListView::leaveEvent(event);
}

void RowListView::wheelEvent(QWheelEvent* event)
{
    // The list never scrolls by itself: the panel's scroll area takes the wheel.
    event->ignore();
}

void RowListView::setHovered(const QString& id)
{
    if (id == m_hovered)
        return;
    const QString previous = m_hovered;
    m_hovered = id;
    for (auto entry = m_painted.cbegin(); entry != m_painted.cend(); ++entry) {
        if (entry->id == previous || entry->id == id)
            viewport()->update(visualRect(m_rows.index(entry.key())));
    }
}

void RowListView::fitHeight()
{
    const int height = m_rows.totalHeight();
    if (height != this->height() || height != minimumHeight())
        setFixedHeight(height);
    updateGeometry();
}

} // namespace tarvelock
