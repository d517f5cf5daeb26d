/*
 * Keeps items in a vector and looks them up by service, account and access group together. Every
 * operation records its call first, then gives the forced status if one is set, and touches the
 * items only when none is. A forced answer therefore leaves the stored items as they were, and the
 * call still shows in the record.
 */
#pragma once

#include "platform/Keychain.h"

#include <QStringList>

#include <vector>

namespace tarvelock {

// An in-memory keychain. Each operation can be told to answer with a given status instead, and
// every call is recorded by name ("copy", "update", "add", "remove") with its query.
class FakeKeychain final : public Keychain {
public:
    struct Item {
        Query query;
        QByteArray data;
    };

    struct Call {
        QString operation;
        Query query;
    };

    CopyResult copyMatching(const Query& query) override
    {
        calls.push_back({QStringLiteral("copy"), query});
        if (copyStatus)
            return {*copyStatus, copyData};
        if (const auto* item = find(query))
            return {{}, item->data};
        return {{itemNotFound, {}}, std::nullopt};
    }

    Status update(const Query& query, const QByteArray& data) override
    {
        calls.push_back({QStringLiteral("update"), query});
        if (updateStatus)
            return *updateStatus;
        auto* item = find(query);
        if (!item)
            return {itemNotFound, {}};
        item->data = data;
        return {};
    }

    Status add(const Query& query, const QByteArray& data) override
    {
        calls.push_back({QStringLiteral("add"), query});
        if (addStatus)
            return *addStatus;
        items.push_back({query, data});
        return {};
    }

    Status remove(const Query& query) override
    {
        calls.push_back({QStringLiteral("remove"), query});
        if (removeStatus)
            return *removeStatus;
        const auto before = items.size();
        // Erases every match, so the size tells the outcome: two items with one match leave one, a
        // success, while two with no match stay two and give itemNotFound.
        std::erase_if(items, [&](const Item& item) { return matches(item.query, query); });
        return items.size() == before ? Status{itemNotFound, {}} : Status{};
    }

    QStringList operations() const
    {
        QStringList names;
        for (const auto& call : calls)
            names.append(call.operation);
        return names;
    }

    std::vector<Item> items;
    std::vector<Call> calls;
    std::optional<Status> copyStatus;
    // Returned only together with copyStatus; without a forced status the data comes from the
    // matching item.
    std::optional<QByteArray> copyData;
    std::optional<Status> updateStatus;
    std::optional<Status> addStatus;
    std::optional<Status> removeStatus;

private:
    static bool matches(const Query& a, const Query& b)
    {
        return a.service == b.service && a.account == b.account && a.accessGroup == b.accessGroup;
    }

    // Gives the first match in insertion order. The pointer leads into the vector, so it holds
    // only until items are added or removed.
    Item* find(const Query& query)
    {
        for (auto& item : items) {
            if (matches(item.query, query))
                return &item;
        }
        return nullptr;
    }
};

} // namespace tarvelock
