#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace tarvelock {

// The engine status the simulator reports: a scenario (a sample Network, or a file), any
// number of generated Devices on top, and the switches that commands change.
class SimulatedStatus {
public:
    static SimulatedStatus sample();
    // Throws std::runtime_error when the file cannot be read or is not a JSON object.
    static SimulatedStatus fromFile(const QString& path);

    void setGeneratedDevices(int count);
    void setAllowIncoming(bool allow);
    void setSignedIn(bool signedIn);
    bool allowIncoming() const { return m_allowIncoming; }
    bool signedIn() const { return m_signedIn; }

    // The status JSON, at most `bound` bytes: Devices that would not fit are left out and a
    // health message says how many.
    const QByteArray& encode(qsizetype bound);

private:
    explicit SimulatedStatus(QJsonObject scenario);

    QJsonObject m_scenario;
    int m_generated = 0;
    bool m_allowIncoming = false;
    bool m_signedIn = true;
    QByteArray m_encoded;
    qsizetype m_encodedBound = -1;
};

} // namespace tarvelock
