#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace tarvelock {

// The per-user secret store, reduced to the four item operations the token store needs. Every
// operation answers with a status code; the codes keep the numbers of the common keychain codes
// so that callers compare them in one way on every platform.
class Keychain {
public:
    static constexpr std::int32_t success = 0;
    static constexpr std::int32_t itemNotFound = -25300;

    // One generic-password item: its service and account, and an access group only when one
    // is given. dataProtection asks for the store that keeps items bound to this device.
    struct Query {
        QString service;
        QString account;
        std::optional<QString> accessGroup;
        bool dataProtection = true;
    };

    // A status and, where the store explains it, the store's own text for it.
    struct Status {
        std::int32_t code = success;
        QString message;

        bool ok() const { return code == success; }
    };

    struct CopyResult {
        Status status;
        std::optional<QByteArray> data;
    };

    virtual ~Keychain() = default;

    virtual CopyResult copyMatching(const Query& query) = 0;
    // Replaces the data of the items matching the query; itemNotFound when there is none.
    virtual Status update(const Query& query, const QByteArray& data) = 0;
    // Adds a new item readable after the first unlock and never moved to another device.
    virtual Status add(const Query& query, const QByteArray& data) = 0;
    // Deletes the items matching the query; itemNotFound when there is none.
    virtual Status remove(const Query& query) = 0;
};

} // namespace tarvelock
