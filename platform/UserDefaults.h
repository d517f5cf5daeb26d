#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace tarvelock {

// The standard user-defaults store: typed values under text keys. A value keeps its type, so
// reading a key as another type than it holds gives nothing. A write that could not be stored
// returns false; the value still holds for this process.
class UserDefaults {
public:
    using Value = std::variant<bool, QString, QByteArray>;

    virtual ~UserDefaults() = default;

    virtual std::optional<Value> value(const QString& key) const = 0;
    virtual bool setValue(const QString& key, const Value& value) = 0;
    virtual bool remove(const QString& key) = 0;

    std::optional<bool> boolValue(const QString& key) const { return typed<bool>(key); }
    std::optional<QString> string(const QString& key) const { return typed<QString>(key); }
    std::optional<QByteArray> data(const QString& key) const { return typed<QByteArray>(key); }

    bool setBool(const QString& key, bool flag) { return setValue(key, Value(flag)); }
    bool setString(const QString& key, const QString& text) { return setValue(key, Value(text)); }
    bool setData(const QString& key, const QByteArray& bytes) { return setValue(key, Value(bytes)); }

private:
    template<typename T> std::optional<T> typed(const QString& key) const
    {
        const auto stored = value(key);
        if (!stored)
            return std::nullopt;
        if (const auto* held = std::get_if<T>(&*stored))
            return *held;
        return std::nullopt;
    }
};

} // namespace tarvelock
