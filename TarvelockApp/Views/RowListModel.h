#pragma once

#include <QAbstractListModel>
#include <QByteArray>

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

    // Takes the list as the app model holds it now. Rows are reset only when their number
    // changed (true); a list of the same length is left for the view to compare with what it
    // shows.
    bool sync();

    // The height of all rows; every row of a list has the same height.
    virtual int totalHeight() const = 0;

protected:
    virtual int sourceCount() const = 0;
    bool isRow(const QModelIndex& index) const;

    AppModel& m_model;

private:
    int m_count = 0;
};

} // namespace tarvelock
