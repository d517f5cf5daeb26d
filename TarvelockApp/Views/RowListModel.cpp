#include "TarvelockApp/Views/RowListModel.h"

namespace tarvelock {

RowListModel::RowListModel(AppModel& model, QObject* parent)
    : QAbstractListModel(parent)
    , m_model(model)
{
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

bool RowListModel::sync()
{
    const int count = sourceCount();
    if (count == m_count)
        return false;
    beginResetModel();
    m_count = count;
    endResetModel();
    return true;
}

bool RowListModel::isRow(const QModelIndex& index) const
{
    // The app model replaces its status before it announces the change, so a view may ask
    // for a row of the old length in between.
    return index.isValid() && index.row() < std::min(m_count, sourceCount());
}

} // namespace tarvelock
