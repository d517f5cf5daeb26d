#pragma once

#include <QAbstractListModel>
#include <QByteArray>

#include <memory>
#include <string_view>
#include <vector>

namespace tarvelock {

class AppModel;

// One list of the engine status as rows, read in place from the app model: the rows hold no
// copy of the records, so a Network of any size costs the panel no more than its count.
class RowListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        // The element's identity, which keeps a row's hover state across updates.
        IDRole = Qt::UserRole + 1,
        // Everything the row draws from its element, for telling whether it must be drawn anew.
        LookRole,
    };

    explicit RowListModel(AppModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The list view asks for every row's index as it lays out; this answers without the
    // generic checks.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;

    // The number of elements in the app model's list, shown or not.
    virtual int sourceCount() const = 0;

    // The positions of the elements to show, in the app model's list and in order; null for
    // every element. Shared, never changed, with the find that made them.
    using Filter = std::shared_ptr<const std::vector<int>>;

    // Shows only the elements of `rows`, or every element for none, from the next sync() on.
    void setFilter(Filter rows);
    // Shows no rows and no filter now; the next sync() reads the app model's list anew.
    void clear();

    // Takes the list as the app model holds it now. Rows are reset only when their number or
    // the filter changed (true); a list of the same length is left for the view to compare
    // with what it shows.
    bool sync();

    // The position in the app model's list of the element shown at `row`; -1 when there is none.
    int sourceRow(int row) const;
    // The row that shows the element with identity `id`; -1 when none does.
    int rowOf(const QString& id) const;
    // The identity of the element shown at `row`, as the status holds it.
    virtual std::string_view idOf(int row) const = 0;

    // Every row of a list has the same height, measured once: the views ask for it at every
    // row they place.
    int rowHeight() const;
    // The height of all rows.
    int totalHeight() const { return rowCount() * rowHeight(); }

protected:
    bool isRow(const QModelIndex& index) const;
    virtual int measureRowHeight() const = 0;

    AppModel& m_model;

private:
    int m_count = 0;
    mutable int m_rowHeight = 0;
    Filter m_pending;
    Filter m_shown;
    bool m_filterChanged = false;
};

} // namespace tarvelock
