#include "TarvelockApp/Views/RowListModel.h"

#include <utility>

namespace tarvelock {

RowListModel::RowListModel(AppModel& model, QObject* parent)
    : QAbstractListModel(parent)
    , m_model(model)
{
}

int RowListModel::rowHeight() const
{
    if (m_rowHeight == 0)
        m_rowHeight = measureRowHeight();
    return m_rowHeight;
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QModelIndex RowListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || row >= m_count || column != 0 || parent.isValid())
        return {};
    return createIndex(row, column);
}

void RowListModel::setFilter(Filter rows)
{
    // Typing that keeps the same rows changes nothing in the lists.
    const bool same = rows == m_shown || (rows && m_shown && *rows == *m_shown);
    if (!m_filterChanged && same)
        return;
    m_pending = std::move(rows);
    m_filterChanged = true;
}

void RowListModel::clear()
{
    beginResetModel();
    m_count = 0;
    m_shown = nullptr;
    m_pending = nullptr;
    m_filterChanged = false;
    endResetModel();
}

bool RowListModel::sync()
{
    // The filter to show: the one set since the last sync, or else the one shown.
    const Filter& rows = m_filterChanged ? m_pending : m_shown;
    const int count = rows ? int(rows->size()) : sourceCount();
    if (count == m_count && !m_filterChanged)
        return false;
    beginResetModel();
    m_count = count;
    if (m_filterChanged)
        m_shown = std::exchange(m_pending, nullptr);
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
    const int source = m_shown ? (*m_shown)[std::size_t(row)] : row;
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
