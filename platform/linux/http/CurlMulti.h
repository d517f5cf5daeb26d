#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <curl/curl.h>

#include <unordered_map>

class QSocketNotifier;

namespace tarvelock {

class CurlTransfer;

// libcurl's multi interface driven by the Qt event loop: a socket notifier for each socket and
// direction libcurl asks to watch, and one timer for the time-outs it asks for. It lives on the
// main thread, as long as the application object, and never runs a caller's code from inside
// libcurl: finished transfers resume their waiters from an event of their own.
class CurlMulti final : public QObject {
public:
    // The one driver of the process, created on first use, which must be on the main thread.
    static CurlMulti* instance();

    ~CurlMulti() override;

    // False when libcurl refused the transfer.
    bool add(CurlTransfer& transfer);
    // Stops `transfer` at once and closes its connection. Does nothing to one not running.
    void remove(CurlTransfer& transfer);

private:
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    explicit CurlMulti(QObject* parent);

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* self);
    void watch(curl_socket_t socket, int what);
    void setNotifier(QSocketNotifier*& notifier, curl_socket_t socket, bool wanted, bool forWriting);
    void act(curl_socket_t socket, int events);
    void collectFinished();

    CURLM* m_multi = nullptr;
    QTimer m_timer;
    std::unordered_map<curl_socket_t, Watch> m_watches;
    QList<CurlTransfer*> m_running;
};

} // namespace tarvelock
