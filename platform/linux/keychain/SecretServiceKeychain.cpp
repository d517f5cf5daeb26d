#include "platform/linux/keychain/SecretServiceKeychain.h"

#include <QCoreApplication>
#include <libsecret/secret.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvelock {

namespace {

const char* const itemLabel = "Tarvelock device";

const SecretSchema* deviceSchema()
{
    static const SecretSchema schema = {
        "world.orvane.tarvelock.Device",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"access_group", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct TableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ObjectUnref {
    void operator()(SecretService* service) const { g_object_unref(service); }
};

using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;
using TablePtr = std::unique_ptr<GHashTable, TableUnref>;
using ServicePtr = std::unique_ptr<SecretService, ObjectUnref>;

// The attributes of a query. The table borrows its strings, so they live beside it.
class Attributes {
public:
    explicit Attributes(const Keychain::Query& query)
        : m_service(query.service.toUtf8())
        , m_account(query.account.toUtf8())
        , m_table(g_hash_table_new(g_str_hash, g_str_equal))
    {
        g_hash_table_insert(m_table.get(), const_cast<char*>("service"), m_service.data());
        g_hash_table_insert(m_table.get(), const_cast<char*>("account"), m_account.data());
        if (query.accessGroup) {
            m_group = query.accessGroup->toUtf8();
            g_hash_table_insert(m_table.get(), const_cast<char*>("access_group"), m_group.data());
        }
    }

    GHashTable* table() const { return m_table.get(); }

private:
    QByteArray m_service;
    QByteArray m_account;
    QByteArray m_group;
    TablePtr m_table;
};

// Cancels the calls made with its cancellable once the bound has passed. libsecret's synchronous
// calls run a loop of their own on the calling thread, so the cancellation comes from another.
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds bound)
        : m_bound(bound)
        , m_cancellable(g_cancellable_new())
        , m_watch([this] { watch(); })
    {
    }

    ~Deadline()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_watch.join();
        g_object_unref(m_cancellable);
    }

    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    GCancellable* cancellable() const { return m_cancellable; }
    std::chrono::milliseconds bound() const { return m_bound; }

    bool expired()
    {
        std::lock_guard lock(m_mutex);
        return m_expired;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        if (!m_done.wait_for(lock, m_bound, [this] { return m_finished; })) {
            m_expired = true;
            g_cancellable_cancel(m_cancellable);
        }
    }

    std::chrono::milliseconds m_bound;
    GCancellable* m_cancellable;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    bool m_expired = false;
    std::thread m_watch;
};

bool isUnreachable(const GError* error)
{
    if (error->domain == G_DBUS_ERROR) {
        switch (error->code) {
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_NO_REPLY:
        case G_DBUS_ERROR_TIMEOUT:
        case G_DBUS_ERROR_TIMED_OUT:
        case G_DBUS_ERROR_DISCONNECTED:
        case G_DBUS_ERROR_NO_SERVER:
        case G_DBUS_ERROR_SPAWN_FAILED:
        case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
        case G_DBUS_ERROR_UNKNOWN_METHOD:
        case G_DBUS_ERROR_UNKNOWN_OBJECT:
            return true;
        default:
            return false;
        }
    }
    return error->domain == G_IO_ERROR &&
           (error->code == G_IO_ERROR_TIMED_OUT || error->code == G_IO_ERROR_CANCELLED ||
            error->code == G_IO_ERROR_NOT_FOUND || error->code == G_IO_ERROR_CLOSED ||
            error->code == G_IO_ERROR_CONNECTION_REFUSED || error->code == G_IO_ERROR_FAILED);
}

std::int32_t codeFor(const GError* error)
{
    if (error->domain == SECRET_ERROR) {
        switch (error->code) {
        case SECRET_ERROR_IS_LOCKED:
            return SecretServiceKeychain::interactionNotAllowed;
        case SECRET_ERROR_NO_SUCH_OBJECT:
            return Keychain::itemNotFound;
        case SECRET_ERROR_ALREADY_EXISTS:
            return SecretServiceKeychain::duplicateItem;
        case SECRET_ERROR_PROTOCOL:
        case SECRET_ERROR_INVALID_FILE_FORMAT:
            return SecretServiceKeychain::decodeFailed;
        default:
            return SecretServiceKeychain::internalFailure;
        }
    }
    return isUnreachable(error) ? SecretServiceKeychain::notAvailable
                                : SecretServiceKeychain::internalFailure;
}

// Turns what libsecret reported into a status, keeping the store's own words.
Keychain::Status failure(GError* rawError, Deadline& deadline)
{
    ErrorPtr error(rawError);
    if (deadline.expired() || (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) ||
        (error && g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY)))
        return {SecretServiceKeychain::notAvailable,
                QCoreApplication::translate("tarvelock::SecretServiceKeychain",
                                            "The secret store did not answer within %1 ms.")
                    .arg(deadline.bound().count())};
    if (!error)
        return {SecretServiceKeychain::internalFailure, {}};
    g_dbus_error_strip_remote_error(error.get());
    const auto message = QString::fromUtf8(error->message);
    const auto code = codeFor(error.get());
    if (code == SecretServiceKeychain::notAvailable)
        return {code, QCoreApplication::translate("tarvelock::SecretServiceKeychain",
                                                  "No secret store is available: %1")
                          .arg(message)};
    return {code, message};
}

// A connection of its own for each call: a store restarted since the last call is then reached
// afresh, with a new session, rather than through the session its predecessor held.
ServicePtr openService(Deadline& deadline, GError** error)
{
    ServicePtr service(secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION,
                                                deadline.cancellable(), error));
    if (service)
        g_dbus_proxy_set_default_timeout(G_DBUS_PROXY(service.get()), int(deadline.bound().count()));
    return service;
}

ValuePtr secretValue(const QByteArray& data)
{
    return ValuePtr(secret_value_new(data.constData(), data.size(), "application/json"));
}

struct ItemUnref {
    void operator()(SecretItem* item) const { g_object_unref(item); }
};
using ItemPtr = std::unique_ptr<SecretItem, ItemUnref>;

struct Found {
    Keychain::Status status;
    std::vector<ItemPtr> items;
};

// The items matching the query in every collection, unlocked where the store lets them be. An
// item that stays locked is a failure rather than an absence: otherwise a locked store would
// read as holding no record, and a delete of a record it still holds would pass for done.
Found search(SecretService* service, const Keychain::Query& query, Deadline& deadline, bool loadSecrets)
{
    const Attributes attributes(query);
    auto flags = SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK);
    if (loadSecrets)
        flags = SecretSearchFlags(flags | SECRET_SEARCH_LOAD_SECRETS);
    GError* error = nullptr;
    GList* list = secret_service_search_sync(service, deviceSchema(), attributes.table(), flags,
                                             deadline.cancellable(), &error);
    Found found;
    for (GList* node = list; node; node = node->next)
        found.items.emplace_back(SECRET_ITEM(node->data));
    g_list_free(list);
    if (error || deadline.expired()) {
        found.status = failure(error, deadline);
        found.items.clear();
        return found;
    }
    for (const auto& item : found.items) {
        if (secret_item_get_locked(item.get())) {
            found.status = {SecretServiceKeychain::interactionNotAllowed,
                            QCoreApplication::translate("tarvelock::SecretServiceKeychain",
                                                        "The secret store is locked.")};
            found.items.clear();
            break;
        }
    }
    return found;
}

// Applies `change` to every item matching the query; itemNotFound when none does.
template<typename Change>
Keychain::Status forEachMatch(const Keychain::Query& query, std::chrono::milliseconds bound, Change change)
{
    Deadline deadline(bound);
    GError* error = nullptr;
    const auto service = openService(deadline, &error);
    if (!service)
        return failure(error, deadline);
    const auto found = search(service.get(), query, deadline, false);
    if (!found.status.ok())
        return found.status;
    if (found.items.empty())
        return {Keychain::itemNotFound, {}};
    for (const auto& item : found.items) {
        if (!change(item.get(), deadline, &error))
            return failure(error, deadline);
    }
    return {};
}

} // namespace

SecretServiceKeychain::SecretServiceKeychain(std::chrono::milliseconds bound)
    : m_bound(bound)
{
}

Keychain::CopyResult SecretServiceKeychain::copyMatching(const Query& query)
{
    Deadline deadline(m_bound);
    GError* error = nullptr;
    const auto service = openService(deadline, &error);
    if (!service)
        return {failure(error, deadline), std::nullopt};
    auto found = search(service.get(), query, deadline, true);
    if (!found.status.ok())
        return {found.status, std::nullopt};
    if (found.items.empty())
        return {{itemNotFound, {}}, std::nullopt};
    ValuePtr value(secret_item_get_secret(found.items.front().get()));
    if (!value)
        return {{success, {}}, std::nullopt};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    return {{success, {}}, QByteArray(bytes, qsizetype(length))};
}

Keychain::Status SecretServiceKeychain::update(const Query& query, const QByteArray& data)
{
    const auto value = secretValue(data);
    return forEachMatch(query, m_bound, [&](SecretItem* item, Deadline& deadline, GError** error) {
        return secret_item_set_secret_sync(item, value.get(), deadline.cancellable(), error);
    });
}

Keychain::Status SecretServiceKeychain::add(const Query& query, const QByteArray& data)
{
    Deadline deadline(m_bound);
    GError* error = nullptr;
    const auto service = openService(deadline, &error);
    if (!service)
        return failure(error, deadline);
    const Attributes attributes(query);
    const auto value = secretValue(data);
    if (!secret_service_store_sync(service.get(), deviceSchema(), attributes.table(),
                                   SECRET_COLLECTION_DEFAULT, itemLabel, value.get(), deadline.cancellable(),
                                   &error))
        return failure(error, deadline);
    return {};
}

Keychain::Status SecretServiceKeychain::remove(const Query& query)
{
    return forEachMatch(query, m_bound, [](SecretItem* item, Deadline& deadline, GError** error) {
        return secret_item_delete_sync(item, deadline.cancellable(), error);
    });
}

} // namespace tarvelock
