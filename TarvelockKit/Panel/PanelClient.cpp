/*
 * Turns each device operation into one HTTP exchange: PanelRequest supplies the address and the
 * request, the transport sends it, and the status is checked before the body is used. The two POST
 * operations share postJson, which decodes the reply; the delete runs the same steps itself, since
 * it reads nothing from a successful answer.
 */
#include "TarvelockKit/Panel/PanelClient.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Panel/PanelRequest.h"

namespace tarvelock {

namespace {

// The parameters are taken by value so that they live in the coroutine's own frame across the
// wait; references could dangle once the caller has gone.
template<typename Reply>
QCoro::Task<Reply> postJson(std::shared_ptr<const PanelTransport> transport, QUrl url, QByteArray body,
                            CancelToken token)
{
    const auto reply =
        co_await transport->send(PanelRequest::jsonPost(std::move(url), std::move(body)), std::move(token));
    // The check comes before decoding, or a problem body would surface as a DecodingError and lose
    // its status.
    PanelRequest::requireSuccess(reply);
    co_return decodeJson<Reply>(reply.body);
}

} // namespace

PanelClient::PanelClient(QUrl panel, std::shared_ptr<const PanelTransport> transport)
    : m_panel(std::move(panel))
    , m_transport(std::move(transport))
{
}

QCoro::Task<SignInStart> PanelClient::startSignIn(DeviceInfo device, CancelToken token) const
{
    auto url = PanelRequest::endpoint(m_panel, u"/device-sign-ins");
    co_return co_await postJson<SignInStart>(m_transport, std::move(url), device.toJson(), std::move(token));
}

QCoro::Task<DeviceCredentials> PanelClient::pollToken(QString deviceCode, CancelToken token) const
{
    auto url = PanelRequest::endpoint(m_panel, u"/device-sign-ins/token");
    JsonWriter body;
    body.beginObject().key("device_code").value(deviceCode.toUtf8().toStdString()).endObject();
    co_return co_await postJson<DeviceCredentials>(m_transport, std::move(url), body.bytes(),
                                                   std::move(token));
}

QCoro::Task<> PanelClient::removeDevice(QString deviceToken, CancelToken token) const
{
    // This copy keeps the transport alive during the wait, when m_transport may be gone with its
    // client.
    const auto transport = m_transport;
    const auto url = PanelRequest::endpoint(m_panel, u"/engine/device");
    const auto reply =
        co_await transport->send(PanelRequest::authorizedDelete(url, deviceToken), std::move(token));
    PanelRequest::requireSuccess(reply);
}

} // namespace tarvelock
