#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>

namespace tarvelock {

// A list that a caller sends, read only as far as `most` entries. The rest of a longer list is
// skipped unread, so however long a caller makes it, reading it costs the client no more than
// reading `most` entries (and the copy Qt makes of a message it receives).
template<typename T, qsizetype most> struct DBusBoundedList {
    static constexpr qsizetype maximum = most;

    QList<T> items;
    // The caller sent more than `most` entries; `items` holds the first `most`.
    bool tooLong = false;
};

template<typename T, qsizetype most>
QDBusArgument& operator<<(QDBusArgument& argument, const DBusBoundedList<T, most>& list)
{
    argument.beginArray(QMetaType::fromType<T>());
    for (const auto& item : list.items)
        argument << item;
    argument.endArray();
    return argument;
}

template<typename T, qsizetype most>
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusBoundedList<T, most>& list)
{
    list.items.clear();
    list.tooLong = false;
    argument.beginArray();
    while (!argument.atEnd()) {
        if (list.items.size() == most) {
            list.tooLong = true;
            break;
        }
        T item;
        argument >> item;
        list.items.append(std::move(item));
    }
    // Ending the array steps over what was left of it without reading it.
    argument.endArray();
    return argument;
}

} // namespace tarvelock
