/*
 * Builds a usage event as a JSON POST and sends it without reporting the outcome. track() first
 * checks endpoint, user switch and URL, then merges the properties, fetches the install ID and
 * hands the request to a coroutine that swallows failures. The switch and the ID are read from the
 * shared defaults on each call, so a change takes effect with the next event.
 */
#include "TarvelockKit/Usage/Analytics.h"

#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Json/Utf8.h"

#include <QUuid>

namespace tarvelock {

namespace {

// Parameters are taken by value so that they live in the coroutine frame; the shared pointer keeps
// the transport alive until the send ends.
QCoro::Task<> sendDiscardingOutcome(std::shared_ptr<const PanelTransport> transport, HttpRequest request,
                                    CancelToken token)
{
    try {
        co_await transport->send(std::move(request), std::move(token));
    } catch (...) {
        // Usage reports never reach the user: every failure, cancellation included, ends here.
    }
}

} // namespace

Analytics::Analytics(QString endpoint, QString siteID, std::shared_ptr<UserDefaults> defaults,
                     std::shared_ptr<const PanelTransport> transport, Properties base)
    : m_endpoint(std::move(endpoint))
    , m_siteID(std::move(siteID))
    , m_defaults(std::move(defaults))
    , m_transport(std::move(transport))
    , m_base(std::move(base))
{
}

bool Analytics::shareUsage() const
{
    return m_defaults->boolValue(shareUsageKey).value_or(true);
}

void Analytics::setShareUsage(bool share)
{
    m_defaults->setBool(shareUsageKey, share);
}

QString Analytics::installID()
{
    if (auto stored = m_defaults->string(installIDKey))
        return *stored;
    // Stored before it is returned, so later calls find the same ID.
    const auto created = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    m_defaults->setString(installIDKey, created);
    return created;
}

QCoro::Task<> Analytics::track(UsageEvent event, Properties props, CancelToken token)
{
    // These checks come before installID(), so a skipped event neither creates nor stores an ID.
    if (m_endpoint.isEmpty())
        co_return;
    if (!shareUsage())
        co_return;
    const QUrl url(m_endpoint, QUrl::StrictMode);
    // A text such as "collector/events" can be a valid URL but has no scheme, so it is skipped
    // too.
    if (!url.isValid() || url.isRelative())
        co_return;

    HttpRequest request;
    request.url = url;
    request.method = QByteArrayLiteral("POST");
    request.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    request.cachePolicy = HttpRequest::CachePolicy::useProtocolCachePolicy;
    request.timeoutSeconds = timeoutSeconds;

    auto properties = m_base;
    // QMap's insert replaces the value of an equal key: base a=1 with props a=2 sends a=2. The
    // copy leaves m_base unchanged for the next event.
    for (auto it = props.cbegin(); it != props.cend(); ++it)
        properties.insert(it.key(), it.value());
    JsonWriter payload;
    payload.beginObject()
        .key("site_id")
        .value(toUtf8(m_siteID))
        .key("install_id")
        .value(toUtf8(installID()))
        .key("event")
        .value(toUtf8(rawValue(event)))
        .key("props")
        .beginObject();
    // These keys come from callers at run time, unlike the literal names above, hence escapedKey.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        payload.escapedKey(toUtf8(it.key())).value(toUtf8(it.value()));
    payload.endObject().endObject();
    request.body = payload.takeBytes();

    // Everything from here on is copied, so the sender may be gone before the answer comes.
    co_await sendDiscardingOutcome(m_transport, std::move(request), std::move(token));
}

} // namespace tarvelock
