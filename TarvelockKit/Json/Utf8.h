#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tarvelock {

// Records read and write UTF-8 text; the Qt side of the client holds QString.
inline QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

} // namespace tarvelock
