#pragma once

#include "platform/Pasteboard.h"

#include <QStringList>

namespace tarvelock {

// Keeps every string copied, the last one being what the pasteboard holds.
class FakePasteboard final : public Pasteboard {
public:
    void copyString(const QString& text) override { copies.append(text); }

    QString contents() const { return copies.isEmpty() ? QString() : copies.constLast(); }

    QStringList copies;
};

} // namespace tarvelock
