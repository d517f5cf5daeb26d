#pragma once

#include "platform/HttpSession.h"

#include <QObject>
#include <QPointer>

#include <curl/curl.h>

#include <coroutine>

namespace tarvelock {

class CurlMulti;

// One request as one libcurl transfer over a connection of its own, which is never kept for
// another request: a connection that died while idle can then never make libcurl send the
// request a second time.
class CurlTransfer final : public QObject {
public:
    // `request` must have an http or https URL and headers that can be sent as they are.
    // `trustedCertificates` as for CurlHttpSession.
    CurlTransfer(CurlMulti& multi, const HttpRequest& request, qsizetype bodyLimit,
                 const QByteArray& trustedCertificates = {});
    ~CurlTransfer() override;

    CURL* handle() const { return m_easy; }

    // Throws URLError when the driver is gone or refuses the transfer.
    void start();
    // Ends the transfer at once, closing its connection; it then fails with CancellationError.
    void cancel();
    // Called by the driver when libcurl ended the transfer.
    void finish(CURLcode result);

    // Awaiting it resumes the awaiting task once the transfer has ended.
    struct Ended {
        CurlTransfer* transfer;

        bool await_ready() const noexcept { return transfer->m_delivered; }
        void await_suspend(std::coroutine_handle<> waiter) { transfer->m_waiter = waiter; }
        void await_resume() const noexcept {}
    };
    Ended ended() { return Ended{this}; }

    // The answer once the transfer has ended; throws URLError or CancellationError otherwise.
    HttpSession::Result result();

private:
    enum class State { created, running, finished, cancelled };

    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    void setMethodAndBody(const HttpRequest& request);
    void setHeaders(const HttpRequest& request);
    // Notes one Content-Length field of the answer; false once two lengths differ.
    bool agreesOnLength(const QByteArray& value);
    void end(State state);

    QPointer<CurlMulti> m_multi;
    CURL* m_easy = nullptr;
    curl_slist* m_headers = nullptr;
    QByteArray m_url;
    QByteArray m_requestBody;
    qsizetype m_bodyLimit;

    State m_state = State::created;
    CURLcode m_result = CURLE_OK;
    bool m_bodyTooLarge = false;
    bool m_sawHead = false;
    QByteArray m_declaredLength;
    bool m_lengthsDisagree = false;
    QByteArray m_body;
    QList<std::pair<QByteArray, QByteArray>> m_responseHeaders;
    bool m_delivered = false;
    std::coroutine_handle<> m_waiter;
};

} // namespace tarvelock
