#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace tarvelock {

class RowListView;

// A panel list as a screen reader meets it: a list whose children are its rows (AccessibleRow),
// made as they are asked for, so that a list of any length costs only the rows read. A row is
// a place in the list and reads what it shows when asked: the list's rows are reset at every new
// status while a find is on, and a screen reader's hold on a row must outlive that. Places past
// the end are forgotten.
class AccessibleRowList final : public QAccessibleWidget {
public:
    explicit AccessibleRowList(RowListView* list);
    ~AccessibleRowList() override;

    // Makes every RowListView answer with this interface.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    RowListView* list() const;
    void forgetRows(int from);

    mutable QHash<int, QAccessible::Id> m_rows;
    QMetaObject::Connection m_reset;
};

} // namespace tarvelock
