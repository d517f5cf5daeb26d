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

void RowListModel::setFilter(std::optional<std::vector<int>> rows)
{
    m_filter = std::move(rows);
    m_filterChanged = true;
}

bool RowListModel::sync()
{
    const int count = m_filter ? int(m_filter->size()) : sourceCount();
    if (count == m_count && !m_filterChanged)
        return false;
    beginResetModel();
    m_count = count;
    m_shownFilter = m_filter;
    m_filterChanged = false;
    endResetModel();
    return true;
}

int RowListModel::sourceRow(int row) const
{
    // The app model replaces its status before it announces the change, so a view may ask
    // for a row of the old length in between.
    if (row < 0 || row >= m_count)
        return -1;
    const int source = m_shownFilter ? (*m_shownFilter)[std::size_t(row)] : row;
    return source < sourceCount() ? source : -1;
}

int RowListModel::rowOf(const QString& id) const
{
    if (id.isEmpty())
        return -1;
    const QByteArray wanted = id.toUtf8();
    const std::string_view key(wanted.constData(), std::size_t(wanted.size()));
    for (int row = 0; row < m_count; ++row) {
        if (idOf(row) == key)
            return row;
    }
    return -1;
}

bool RowListModel::isRow(const QModelIndex& index) const
{
    return index.isValid() && sourceRow(index.row()) >= 0;
}

} // namespace tarvelock
