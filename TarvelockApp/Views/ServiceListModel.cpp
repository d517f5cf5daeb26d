/*
 * Turns the services of the engine status into list rows, reading them from the model at each call
 * and keeping no copy here. A view row is first mapped by sourceRow(), and the result indexes the
 * engine's list. Without an engine there are no source rows, and a lookup gives null or an empty
 * id.
 */
#include "TarvelockApp/Views/ServiceListModel.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Views/ServiceRow.h"

#include "TarvelockKit/Json/Utf8.h"

namespace tarvelock {

int ServiceListModel::sourceCount() const
{
    const auto& engine = m_model.engine();
    return engine ? int(engine->services.size()) : 0;
}

// The pointer leads into the engine's own list, so use it at once and don't keep it across a
// change of the model.
const Service* ServiceListModel::service(int row) const
{
    const auto& engine = m_model.engine();
    const int source = sourceRow(row);
    if (!engine || source < 0)
        return nullptr;
    return &engine->services[std::size_t(source)];
}

std::string_view ServiceListModel::idOf(int row) const
{
    const Service* element = service(row);
    return element ? element->id().view() : std::string_view();
}

QVariant ServiceListModel::data(const QModelIndex& index, int role) const
{
    if (!isRow(index))
        return {};
    const Service& service = *this->service(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return service.link() ? ServiceRow::linkText(service) : fromUtf8(service.name);
    case Qt::AccessibleTextRole:
        return ServiceRow::accessibleText(service);
    case IDRole:
        return fromUtf8(service.id());
    // The bytes differ whenever something the row may show differs. The zero after each text keeps
    // "ab", "c" apart from "a", "bc", and the plus sign keeps an empty URL apart from none.
    case LookRole: {
        QByteArray look;
        look.append(service.name.data(), qsizetype(service.name.size())).append('\0');
        look.append(service.dnsName.data(), qsizetype(service.dnsName.size())).append('\0');
        look.append(service.address.data(), qsizetype(service.address.size())).append('\0');
        if (service.url)
            look.append('+').append(service.url->data(), qsizetype(service.url->size()));
        return look;
    }
    default:
        return {};
    }
}

int ServiceListModel::measureRowHeight() const
{
    return ServiceRow::height();
}

} // namespace tarvelock
