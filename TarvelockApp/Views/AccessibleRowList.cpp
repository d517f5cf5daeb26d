/*
 * Presents a RowListView as a list whose row interfaces are created on request and remembered in
 * m_rows by row number, as ids in Qt's accessibility cache. focusChild() and childAt() go through
 * child(), so asking again for a place gives the same interface. A model reset drops the places
 * past the new end, and the destructor drops the rest.
 */
#include "TarvelockApp/Views/AccessibleRowList.h"

#include "TarvelockApp/Views/AccessibleRow.h"
#include "TarvelockApp/Views/RowListView.h"

namespace tarvelock {

namespace {

QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<RowListView*>(object))
        return new AccessibleRowList(list);
    return nullptr;
}

} // namespace

AccessibleRowList::AccessibleRowList(RowListView* list)
    : QAccessibleWidget(list, QAccessible::List)
{
    m_reset = QObject::connect(list->model(), &QAbstractItemModel::modelReset, list,
                               [this] { forgetRows(childCount()); });
}

AccessibleRowList::~AccessibleRowList()
{
    // The connection's context is the list, not this object, which is no QObject. Left connected,
    // a later reset would run the lambda on a destroyed interface.
    QObject::disconnect(m_reset);
    forgetRows(0);
}

void AccessibleRowList::install()
{
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}

RowListView* AccessibleRowList::list() const
{
    return static_cast<RowListView*>(widget());
}

// Deletes the interfaces of rows numbered `from` and up: with 0, 3 and 7 remembered, forgetRows(5)
// deletes only 7. erase() already returns the next entry, so that branch must not advance again.
void AccessibleRowList::forgetRows(int from)
{
    for (auto row = m_rows.begin(); row != m_rows.end();) {
        if (row.key() < from) {
            ++row;
            continue;
        }
        QAccessible::deleteAccessibleInterface(row.value());
        row = m_rows.erase(row);
    }
}

int AccessibleRowList::childCount() const
{
    return list()->model()->rowCount();
}

QAccessibleInterface* AccessibleRowList::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto known = m_rows.constFind(index); known != m_rows.cend())
        return QAccessible::accessibleInterface(*known);
    auto* row = new AccessibleRow(*list(), index);
    // Registering hands the interface to Qt's cache, so it is later deleted by id and not with
    // delete.
    m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int AccessibleRowList::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* row = dynamic_cast<const AccessibleRow*>(child);
    // A row of another list, or one past the present end, counts as no child.
    return row && row->list() == list() && row->isValid() ? row->row() : -1;
}

QAccessibleInterface* AccessibleRowList::focusChild() const
{
    const QModelIndex current = list()->currentIndex();
    return list()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

QAccessibleInterface* AccessibleRowList::childAt(int x, int y) const
{
    const QModelIndex row = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
    return row.isValid() ? child(row.row()) : nullptr;
}

} // namespace tarvelock
