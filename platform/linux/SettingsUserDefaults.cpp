#include "platform/linux/SettingsUserDefaults.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace tarvelock {

namespace {

const QString dataKey = QStringLiteral("data");

bool readJson(QIODevice& device, QSettings::SettingsMap& map)
{
    // Whatever the file holds, it never stops the store from working: anything that is not an
    // object of typed values reads as nothing, and the next write replaces it.
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(device.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return true;
    const auto object = document.object();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const auto value = entry.value();
        if (value.isBool()) {
            map.insert(entry.key(), value.toBool());
        } else if (value.isString()) {
            map.insert(entry.key(), value.toString());
        } else if (value.isObject()) {
            const auto wrapped = value.toObject();
            const auto encoded = wrapped.value(dataKey);
            if (wrapped.size() != 1 || !encoded.isString())
                continue;
            auto decoded = QByteArray::fromBase64Encoding(encoded.toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (decoded)
                map.insert(entry.key(), *decoded);
        }
    }
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map)
{
    QJsonObject object;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        const auto& value = entry.value();
        switch (value.typeId()) {
        case QMetaType::Bool:
            object.insert(entry.key(), value.toBool());
            break;
        case QMetaType::QString:
            object.insert(entry.key(), value.toString());
            break;
        case QMetaType::QByteArray:
            object.insert(entry.key(),
                          QJsonObject{{dataKey, QString::fromLatin1(value.toByteArray().toBase64())}});
            break;
        default:
            break;
        }
    }
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

} // namespace

SettingsUserDefaults::SettingsUserDefaults()
    : SettingsUserDefaults(defaultFilePath())
{
}

SettingsUserDefaults::SettingsUserDefaults(const QString& filePath)
    : m_settings(filePath, jsonFormat())
{
}

QString SettingsUserDefaults::defaultFilePath()
{
    // Asked anew each time rather than through QSettings' user scope, which reads the
    // environment once per process, so that XDG_CONFIG_HOME moves the file for tests and demos.
    const auto base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Tarvelock/Tarvelock.json"));
}

std::optional<UserDefaults::Value> SettingsUserDefaults::value(const QString& key) const
{
    const auto stored = m_settings.value(key);
    switch (stored.typeId()) {
    case QMetaType::Bool:
        return Value(stored.toBool());
    case QMetaType::QString:
        return Value(stored.toString());
    case QMetaType::QByteArray:
        return Value(stored.toByteArray());
    default:
        return std::nullopt;
    }
}

void SettingsUserDefaults::setValue(const QString& key, const Value& value)
{
    std::visit([&](const auto& held) { m_settings.setValue(key, held); }, value);
    m_settings.sync();
}

void SettingsUserDefaults::remove(const QString& key)
{
    m_settings.remove(key);
    m_settings.sync();
}

} // namespace tarvelock
