#pragma once

#include "TarvelockKit/Panel/PanelTransport.h"
#include "TarvelockKit/Usage/UsageEvent.h"

#include "platform/UserDefaults.h"

#include <QMap>

#include <memory>

namespace tarvelock {

// Sends usage events to the build's collector, fire-and-forget, unless the build has no
// collector or the user switched reporting off. The switch and the install ID live in the
// user defaults; the sender itself never changes after construction.
class Analytics {
public:
    using Properties = QMap<QString, QString>;

    static constexpr double timeoutSeconds = 5;
    static inline const QString shareUsageKey = QStringLiteral("shareUsage");
    static inline const QString installIDKey = QStringLiteral("installID");

    // Does no I/O.
    Analytics(QString endpoint, QString siteID, std::shared_ptr<UserDefaults> defaults,
              std::shared_ptr<const PanelTransport> transport, Properties base);

    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    const QString& endpoint() const { return m_endpoint; }
    const QString& siteID() const { return m_siteID; }
    const Properties& base() const { return m_base; }

    bool isConfigured() const { return !m_endpoint.isEmpty(); }

    // True unless a boolean false is stored; anything else stored reads as true.
    bool shareUsage() const;
    void setShareUsage(bool share);

    // The stored install ID, created (an upper-case random UUID) and stored when absent.
    QString installID();

    // Completes when the event was sent, failed or was skipped; never fails. The properties
    // overlay the base ones of the same key.
    QCoro::Task<> track(UsageEvent event, Properties props, CancelToken token = {});

private:
    QString m_endpoint;
    QString m_siteID;
    std::shared_ptr<UserDefaults> m_defaults;
    std::shared_ptr<const PanelTransport> m_transport;
    Properties m_base;
};

} // namespace tarvelock
