#pragma once

#include "platform/UserDefaults.h"

#include <QHash>
#include <QStringList>

namespace tarvelock {

// An in-memory store that also records every write, so tests can tell a rewrite from no write,
// and can be told that nothing it holds reaches the disk.
class FakeUserDefaults final : public UserDefaults {
public:
    std::optional<Value> value(const QString& key) const override
    {
        const auto found = m_values.constFind(key);
        if (found == m_values.constEnd())
            return std::nullopt;
        return *found;
    }

    bool setValue(const QString& key, const Value& value) override
    {
        m_values.insert(key, value);
        writes.append(key);
        return !unwritable;
    }

    bool remove(const QString& key) override
    {
        m_values.remove(key);
        removals.append(key);
        return !unwritable;
    }

    bool unwritable = false;
    QStringList writes;
    QStringList removals;

private:
    QHash<QString, Value> m_values;
};

} // namespace tarvelock
