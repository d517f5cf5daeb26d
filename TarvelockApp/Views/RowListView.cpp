#include "TarvelockApp/Views/RowListView.h"

#include "TarvelockApp/Views/AccessibleRowList.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/StyleAppearance.h"
#include "TarvelockApp/Views/RowListModel.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace tarvelock {

RowListView::RowListView(RowListModel& rows, QAbstractItemDelegate* delegate, QWidget* parent)
    : QListView(parent)
    , m_rows(rows)
{
    AccessibleRowList::install();
    delegate->setParent(this);
    setItemDelegate(delegate);
    setModel(&rows);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab reaches the lists through the body, which decides which of its lists is the stop.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setUniformItemSizes(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    connect(&rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_painted.clear(); });
}

bool RowListView::isHovered(const QModelIndex& index) const
{
    return !m_hovered.isEmpty() && index.data(RowListModel::IDRole).toString() == m_hovered;
}

bool RowListView::showsWash(const QModelIndex& index) const
{
    return isHovered(index) || (index.isValid() && index == focusedRow());
}

QModelIndex RowListView::focusedRow() const
{
    return hasFocus() ? currentIndex() : QModelIndex();
}

void RowListView::sync()
{
    if (m_rows.sync()) {
        // Laid out now, so that the panel is painted once for the new rows rather than again
        // when the layout the reset put off comes due.
        executeDelayedItemsLayout();
        updateGeometry();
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
            showsWash(index) != entry->wash)
            viewport()->update(area);
        ++entry;
    }
}

void RowListView::showSlice(const QRect& area, int offset)
{
    if (geometry() != area)
        setGeometry(area);
    // The scroll range follows the new height only once the view has laid itself out for it.
    updateGeometries();
    verticalScrollBar()->setValue(offset);
}

void RowListView::setFocusedRow(int row)
{
    const QModelIndex index = m_rows.index(row);
    if (index != currentIndex())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

QRect RowListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != &m_rows)
        return {};
    const int height = m_rows.rowHeight();
    return QRect(0, index.row() * height - verticalOffset(), viewport()->width(), height);
}

QModelIndex RowListView::indexAt(const QPoint& point) const
{
    if (point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0)
        return {};
    return m_rows.index((point.y() + verticalOffset()) / m_rows.rowHeight());
}

void RowListView::doItemsLayout()
{
    // Nothing to lay out: the rows' places follow from their number.
    updateGeometries();
    viewport()->update();
}

void RowListView::updateGeometries()
{
    QAbstractItemView::updateGeometries();
    const int shown = viewport()->height();
    verticalScrollBar()->setRange(0, std::max(0, m_rows.totalHeight() - shown));
    verticalScrollBar()->setPageStep(shown);
}

void RowListView::hideEvent(QHideEvent* event)
{
    QListView::hideEvent(event);
    m_pictures.clear();
}

void RowListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_pictures.clear();
}

void RowListView::scrollContentsBy(int, int)
{
    viewport()->update();
}

int RowListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

void RowListView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

QSize RowListView::sizeHint() const
{
    const int width = QListView::sizeHint().width();
    return QSize(width, m_rows.totalHeight());
}

void RowListView::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // As many rows are kept as pictures as the list shows at once, one cut at each end, and
    // one more.
    m_pictures.setCapacity(viewport()->height() / m_rows.rowHeight() + 3);
    for (QModelIndex index = indexAt(QPoint(0, area.top())); index.isValid();
         index = m_rows.index(index.row() + 1)) {
        option.rect = visualRect(index);
        if (option.rect.top() > area.bottom())
            break;
        const auto painted =
            m_painted.insert(index.row(), {index.data(RowListModel::LookRole).toByteArray(),
                                           index.data(RowListModel::IDRole).toString(), showsWash(index)});
        paintRow(painter, option, index, *painted);
    }
    // The focused row is the lists' focus stop, and shows the ring every stop shows.
    if (const QModelIndex focused = focusedRow(); focused.isValid()) {
        constexpr qreal ringWidth = 2;
        constexpr qreal cornerRadius = 8;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Colors::accent.current(), ringWidth));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = ringWidth / 2;
        painter.drawRoundedRect(QRectF(visualRect(focused)).adjusted(inset, inset, -inset, -inset),
                                cornerRadius - inset, cornerRadius - inset);
    }
}

void RowListView::paintRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                           const Painted& painted)
{
    QAbstractItemDelegate& delegate = *itemDelegateForIndex(index);
    // A picture copied to a part of a device pixel would blur; such screens draw every row.
    const qreal ratio = painter.device()->devicePixelRatio();
    if (ratio != std::floor(ratio) || painted.id.isEmpty()) {
        delegate.paint(&painter, option, index);
        return;
    }
    RowPictures::Key key;
    key.look = painted.look;
    key.first = index.row() == 0;
    key.wash = painted.wash;
    key.size = option.rect.size();
    key.ratio = ratio;
    key.dpi = viewport()->logicalDpiY();
    key.appearance = StyleAppearance::shared().current();
    const QImage& picture =
        m_pictures.picture(painted.id, key, Colors::paper.current(), [&](QPainter& onPicture) {
            QStyleOptionViewItem atOrigin = option;
            atOrigin.rect.moveTopLeft(QPoint(0, 0));
            delegate.paint(&onPicture, atOrigin, index);
        });
    painter.drawImage(option.rect.topLeft(), picture);
}

void RowListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex focused = focusedRow();
    QListView::mousePressEvent(event);
    // The view makes the clicked row current; a click leaves the focus where it was.
    setFocusedRow(focused.row());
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
    // The list never scrolls by itself: the panel's body takes the wheel.
    event->ignore();
}

void RowListView::keyPressEvent(QKeyEvent* event)
{
    // Shift+F10 opens the row's menu as the Menu key does, for keyboards without that key.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        openMenuOnFocusedRow();
        event->accept();
        return;
    }
    // The body moves the focus through both lists and the panel finds what is typed; the
    // view's own moves and type-ahead would stop at the end of one list.
    event->ignore();
}

void RowListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    repaintRow(currentIndex());
}

void RowListView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    // A menu opened on the row keeps it; anything else ends its focus.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    const QModelIndex previous = currentIndex();
    setFocusedRow(-1);
    repaintRow(previous);
}

void RowListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        openMenuOnFocusedRow();
        return;
    }
    const QModelIndex index = indexAt(viewport()->mapFrom(this, event->pos()));
    if (index.isValid())
        Q_EMIT menuRequested(index, event->globalPos());
}

void RowListView::openMenuOnFocusedRow()
{
    openMenuOn(currentIndex());
}

void RowListView::openMenuOn(const QModelIndex& index)
{
    if (index.isValid())
        Q_EMIT menuRequested(index, viewport()->mapToGlobal(visualRect(index).bottomLeft()));
}

void RowListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The rows are never edited, so only the two rows need drawing again. The list view would
    // name the row by a layout this view does not make; a row's place among the list's
    // accessible children is its row.
    repaintRow(previous);
    repaintRow(current);
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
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

void RowListView::repaintRow(const QModelIndex& index)
{
    if (index.isValid())
        viewport()->update(visualRect(index));
}

} // namespace tarvelock
