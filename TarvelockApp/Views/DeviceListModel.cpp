/*
 * Turns the engine's device list into model rows: sourceCount gives its length, and device maps a
 * row through sourceRow to an entry, from which idOf and data answer. Without an engine the count
 * is zero and device gives null.
 */
#include "TarvelockApp/Views/DeviceListModel.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Views/DeviceRow.h"

#include "TarvelockKit/Json/Utf8.h"

namespace tarvelock {

int DeviceListModel::sourceCount() const
{
    const auto& engine = m_model.engine();
    return engine ? int(engine->devices.size()) : 0;
}

const Device* DeviceListModel::device(int row) const
{
    const auto& engine = m_model.engine();
    const int source = sourceRow(row);
    if (!engine || source < 0)
        return nullptr;
    // Points into the engine's own list, so it must not be kept across a change of that list.
    return &engine->devices[std::size_t(source)];
}

std::string_view DeviceListModel::idOf(int row) const
{
    const Device* element = device(row);
    return element ? element->id().view() : std::string_view();
}

QVariant DeviceListModel::data(const QModelIndex& index, int role) const
{
    if (!isRow(index))
        return {};
    const Device& device = *this->device(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return fromUtf8(device.name);
    case Qt::ToolTipRole:
        return DeviceRow::toolTip(device);
    case Qt::AccessibleTextRole:
        return DeviceRow::accessibleText(device);
    case IDRole:
        return fromUtf8(device.id());
    case LookRole: {
        // Zero bytes part name and address, so "ab", "c" and "a", "bc" give different results. The
        // 4 extra bytes are these two, the online digit and the connection mark: "a", "b", online
        // without a connection gives six bytes ending in "1-".
        QByteArray look;
        look.reserve(qsizetype(device.name.size() + device.address.size() + 4));
        look.append(device.name.data(), qsizetype(device.name.size())).append('\0');
        look.append(device.address.data(), qsizetype(device.address.size())).append('\0');
        look.append(device.online ? '1' : '0');
        look.append(device.connection ? char('a' + int(*device.connection)) : '-');
        return look;
    }
    default:
        return {};
    }
}

int DeviceListModel::measureRowHeight() const
{
    return DeviceRow::height();
}

} // namespace tarvelock
