#pragma once

#include <QList>
#include <QString>

#include <map>

namespace tarvelock::devpanel {

// The devices of the Network, each known by the bearer token it was given at sign-in.
class DeviceRegistry {
public:
    struct Enrolment {
        QString deviceID;
        QString authKey;
        QString deviceToken;
    };

    struct Device {
        QString deviceID;
        QString name;
    };

    Enrolment enrol(const QString& name);
    // False when no device holds this token.
    bool removeByToken(const QString& deviceToken);
    QList<Device> devices() const;

private:
    std::map<QString, Device> m_byToken;
};

} // namespace tarvelock::devpanel
