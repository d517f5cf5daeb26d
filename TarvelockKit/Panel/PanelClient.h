#pragma once

#include "TarvelockKit/Panel/DeviceCredentials.h"
#include "TarvelockKit/Panel/DeviceInfo.h"
#include "TarvelockKit/Panel/PanelTransport.h"
#include "TarvelockKit/Panel/SignInStart.h"

#include <QUrl>

#include <memory>

namespace tarvelock {

// The Panel's device API. The client holds no state between calls: each operation builds one
// request, sends it once and returns, failing with the transport's error, a PanelProblem for
// a status outside 200 to 299, or a DecodingError for a reply that does not decode.
class PanelClient {
public:
    PanelClient(QUrl panel, std::shared_ptr<const PanelTransport> transport);

    const QUrl& panel() const { return m_panel; }
    const std::shared_ptr<const PanelTransport>& transport() const { return m_transport; }

    // Each operation copies what it needs before its first wait, so the client value may go
    // away while the operation runs.
    QCoro::Task<SignInStart> startSignIn(DeviceInfo device, CancelToken token) const;
    QCoro::Task<DeviceCredentials> pollToken(QString deviceCode, CancelToken token) const;
    QCoro::Task<> removeDevice(QString deviceToken, CancelToken token) const;

private:
    QUrl m_panel;
    std::shared_ptr<const PanelTransport> m_transport;
};

} // namespace tarvelock
