#pragma once

#include <QWidget>

#include <optional>

namespace tarvelock {

// A list's title and, when there is one, its detail at the trailing edge; the label claims 10
// points less height at its bottom, so the list under it sits 10 points closer.
class SectionLabel : public QWidget {
    Q_OBJECT

public:
    static constexpr int bottomOverlap = 10;

    SectionLabel(const QString& title, const std::optional<QString>& detail, QWidget* parent = nullptr);

    void setDetail(const std::optional<QString>& detail);
};

} // namespace tarvelock
