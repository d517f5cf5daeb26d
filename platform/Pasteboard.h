#pragma once

#include <QString>

namespace tarvelock {

// The general pasteboard. Copying clears it and leaves exactly one plain string on it.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual void copyString(const QString& text) = 0;
};

} // namespace tarvelock
