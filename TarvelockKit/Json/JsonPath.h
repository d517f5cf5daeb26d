#pragma once

#include <QStringList>

#include <cstddef>
#include <string_view>

namespace tarvelock {

// Where a reader stands in a document: a chain of keys and list indexes kept on the stack
// and turned into a coding path only when a decoding error is raised.
struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;

    JsonPath child(std::string_view childKey) const { return {this, childKey, 0, false}; }
    JsonPath element(std::size_t childIndex) const { return {this, {}, childIndex, true}; }

    QStringList codingPath() const;
};

} // namespace tarvelock
