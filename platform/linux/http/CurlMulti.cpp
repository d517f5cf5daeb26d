/*
 * Carries libcurl's wishes into the Qt event loop and the loop's events back into libcurl. From
 * inside its own calls libcurl reports sockets and time-outs through onSocket and onTimer, which
 * only adjust notifiers and the timer. When one of those fires, act hands the event to libcurl and
 * then collects the transfers that have ended, giving each its result through finish. m_running
 * lists the transfers libcurl holds without owning them, so removal happens once and the
 * destructor can end those left over.
 */
#include "platform/linux/http/CurlMulti.h"

#include "platform/linux/http/CurlTransfer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

#include <csignal>

namespace tarvelock {

namespace {

void retire(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    // libcurl closes the socket right after it stops watching it, maybe from inside this
    // notifier's own signal, so the notifier stops now and goes later.
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

void initialiseOnce()
{
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Writing to a connection the peer has closed raises SIGPIPE, which would end the
        // process; the write's error is what the transfer needs. A handler of the
        // application's own stays in place.
        struct sigaction current = {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)initialised;
}

} // namespace

CurlMulti* CurlMulti::instance()
{
    auto* application = QCoreApplication::instance();
    Q_ASSERT(application && QThread::currentThread() == application->thread());
    // The application owns the driver as its parent, and the QPointer turns null when it is
    // deleted. Without an application the result is null.
    static QPointer<CurlMulti> multi;
    if (!multi && application)
        multi = new CurlMulti(application);
    return multi;
}

CurlMulti::CurlMulti(QObject* parent)
    : QObject(parent)
{
    initialiseOnce();
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    // A coarse timer may fire early, and a request's time-out must run in full.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    // CURL_SOCKET_TIMEOUT stands for no socket: libcurl then handles whatever time-outs are due.
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlMulti::~CurlMulti()
{
    // The callbacks go first, so removing the handles below cannot change m_watches or the timer
    // halfway through the teardown.
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, nullptr);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, nullptr);
    // The list is emptied before the loop, so a remove() during it finds nothing and no handle is
    // removed twice.
    for (auto* transfer : std::exchange(m_running, {})) {
        curl_multi_remove_handle(m_multi, transfer->handle());
        transfer->finish(CURLE_FAILED_INIT);
    }
    curl_multi_cleanup(m_multi);
    for (auto& [socket, watch] : m_watches) {
        delete watch.read;
        delete watch.write;
    }
}

bool CurlMulti::add(CurlTransfer& transfer)
{
    if (curl_multi_add_handle(m_multi, transfer.handle()) != CURLM_OK)
        return false;
    // Listed only once libcurl has accepted it. libcurl then asks for a very short time-out, so
    // the work starts from the event loop.
    m_running.append(&transfer);
    return true;
}

void CurlMulti::remove(CurlTransfer& transfer)
{
    if (m_running.removeOne(&transfer))
        curl_multi_remove_handle(m_multi, transfer.handle());
}

int CurlMulti::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    static_cast<CurlMulti*>(self)->watch(socket, what);
    return 0;
}

int CurlMulti::onTimer(CURLM*, long timeoutMs, void* self)
{
    auto& timer = static_cast<CurlMulti*>(self)->m_timer;
    // A negative time-out means no timer is wanted. Zero still goes through the event loop,
    // because libcurl must not be re-entered from its callback. A long beyond INT_MAX
    // milliseconds, about 24.8 days, is cut to that.
    if (timeoutMs < 0)
        timer.stop();
    else
        timer.start(int(std::min<long>(timeoutMs, INT_MAX)));
    return 0;
}

void CurlMulti::watch(curl_socket_t socket, int what)
{
    if (what == CURL_POLL_REMOVE) {
        const auto found = m_watches.find(socket);
        if (found != m_watches.end()) {
            retire(found->second.read);
            retire(found->second.write);
            m_watches.erase(found);
        }
        return;
    }
    // The first report for a socket creates an entry with two null notifiers. If CURL_POLL_INOUT
    // is followed by CURL_POLL_IN, the write notifier stays but is disabled.
    auto& watch = m_watches[socket];
    setNotifier(watch.read, socket, what & CURL_POLL_IN, false);
    setNotifier(watch.write, socket, what & CURL_POLL_OUT, true);
}

void CurlMulti::setNotifier(QSocketNotifier*& notifier, curl_socket_t socket, bool wanted, bool forWriting)
{
    if (!notifier && wanted) {
        notifier =
            new QSocketNotifier(socket, forWriting ? QSocketNotifier::Write : QSocketNotifier::Read, this);
        const int events = forWriting ? CURL_CSELECT_OUT : CURL_CSELECT_IN;
        connect(notifier, &QSocketNotifier::activated, this, [this, socket, events] { act(socket, events); });
    }
    if (notifier)
        notifier->setEnabled(wanted);
}

void CurlMulti::act(curl_socket_t socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    collectFinished();
}

void CurlMulti::collectFinished()
{
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        // Copied now, since the message does not survive curl_multi_remove_handle.
        const CURLcode result = message->data.result;
        char* data = nullptr;
        // The pointer the CurlTransfer constructor stored with CURLOPT_PRIVATE.
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &data);
        auto* transfer = reinterpret_cast<CurlTransfer*>(data);
        curl_multi_remove_handle(m_multi, easy);
        m_running.removeOne(transfer);
        transfer->finish(result);
    }
}

} // namespace tarvelock
