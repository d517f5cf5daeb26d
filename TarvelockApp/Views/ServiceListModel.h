#pragma once

#include "TarvelockApp/Views/RowListModel.h"

#include "TarvelockKit/Status/Service.h"

namespace tarvelock {

// The engine status's Services, in the order it gives them.
class ServiceListModel : public RowListModel {
    Q_OBJECT

public:
    using RowListModel::RowListModel;

    // The Service of `row`, or none when the row is gone.
    const Service* service(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    int sourceCount() const override;
    std::string_view idOf(int row) const override;

protected:
    int measureRowHeight() const override;
};

} // namespace tarvelock
