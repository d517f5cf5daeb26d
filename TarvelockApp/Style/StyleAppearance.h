#pragma once

#include "platform/Appearance.h"

#include <QObject>

#include <optional>

namespace tarvelock {

// The appearance the views are drawn in: the desktop's, followed as it switches, or one held
// whatever the desktop does. Every switch repaints every open widget and emits `changed`, for
// views that keep colours in a palette or a style sheet.
class StyleAppearance : public QObject {
    Q_OBJECT

public:
    static StyleAppearance& shared();

    // Light until a source is followed or an appearance is held.
    Appearance::Kind current() const;

    // Follows `source` for as long as it lives; it must outlive this object's use of it.
    void follow(Appearance& source);
    // Holds `kind` (the snapshot mode's "--dark"); none goes back to the followed source.
    void hold(std::optional<Appearance::Kind> kind);

Q_SIGNALS:
    void changed();

private:
    void announce();

    Appearance* m_source = nullptr;
    std::optional<Appearance::Kind> m_held;
};

} // namespace tarvelock
