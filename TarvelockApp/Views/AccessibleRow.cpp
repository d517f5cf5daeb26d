/*
 * Presents one row of a RowListView as a place, held as a list pointer and a row number, not as a
 * fixed item. Each query looks the model index up afresh through index(), so the answers follow
 * the model across resets. Once the list or the row is gone, text and rectangle come back empty
 * and the state is marked invalid.
 */
#include "TarvelockApp/Views/AccessibleRow.h"

#include "TarvelockApp/Views/RowListView.h"

#include <QKeySequence>
#include <QWindow>

namespace tarvelock {

AccessibleRow::AccessibleRow(RowListView& list, int row)
    : m_list(&list)
    , m_row(row)
{
}

QModelIndex AccessibleRow::index() const
{
    // The QPointer turns null when the view is destroyed, so an interface still held by a screen
    // reader gets an invalid index here.
    return m_list ? m_list->model()->index(m_row, 0) : QModelIndex();
}

bool AccessibleRow::isValid() const
{
    return m_list && m_row >= 0 && m_row < m_list->model()->rowCount();
}

QWindow* AccessibleRow::window() const
{
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleRow::parent() const
{
    return m_list ? QAccessible::queryAccessibleInterface(m_list) : nullptr;
}

QString AccessibleRow::text(QAccessible::Text kind) const
{
    const QModelIndex row = index();
    if (!row.isValid())
        return {};
    switch (kind) {
    case QAccessible::Name: {
        // The accessible text wins; the displayed text stands in when the model gives none.
        const QString name = row.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? row.data(Qt::DisplayRole).toString() : name;
    }
    case QAccessible::Description:
        return row.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

QRect AccessibleRow::rect() const
{
    const QModelIndex row = index();
    if (!row.isValid())
        return {};
    const QRect area = m_list->visualRect(row);
    // visualRect() is in viewport coordinates, while accessibility rectangles are in screen
    // coordinates.
    return QRect(m_list->viewport()->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::State AccessibleRow::state() const
{
    QAccessible::State state;
    const QModelIndex row = index();
    if (!row.isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.focused = m_list->hasFocus() && m_list->currentIndex() == row;
    // A row scrolled out of the viewport is offscreen but not invisible; a hidden list makes it
    // both.
    state.offscreen = !m_list->isVisible() || !m_list->viewport()->rect().intersects(m_list->visualRect(row));
    state.invisible = !m_list->isVisible();
    return state;
}

void* AccessibleRow::interface_cast(QAccessible::InterfaceType type)
{
    // With two base classes the action part can lie at another address than the object, so the
    // cast must come before the conversion to void*.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList AccessibleRow::actionNames() const
{
    return isValid() ? QStringList{showMenuAction()} : QStringList();
}

void AccessibleRow::doAction(const QString& name)
{
    if (name != showMenuAction() || !isValid())
        return;
    // The action comes in as a call from the screen reader, which waits for its answer: the menu
    // opens once that call has returned.
    const QPersistentModelIndex row = index();
    QMetaObject::invokeMethod(
        m_list,
        [list = m_list, row] {
            // The model may have changed since the call. A persistent index follows its row and
            // turns invalid when the row is removed or the model reset, so the menu does not open
            // on another row that took its place.
            if (list && row.isValid())
                list->openMenuOn(row);
        },
        Qt::QueuedConnection);
}

QStringList AccessibleRow::keyBindingsForAction(const QString& name) const
{
    if (name != showMenuAction())
        return {};
    return {QKeySequence(Qt::Key_Menu).toString(QKeySequence::NativeText),
            QKeySequence(Qt::SHIFT | Qt::Key_F10).toString(QKeySequence::NativeText)};
}

} // namespace tarvelock
