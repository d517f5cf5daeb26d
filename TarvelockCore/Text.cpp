/*
 * Does the allocating and freeing for Text: construction copies the bytes, and assignment frees
 * what was owned before taking over others.
 */
#include "TarvelockCore/Text.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace tarvelock {

void Text::tooLong()
{
    throw std::length_error("a text of more than 4 GiB");
}

Text::Text(std::string_view text)
    : m_size(checkedSize(text.size()))
{
    if (text.empty())
        return;
    auto* bytes = new char[text.size()];
    std::memcpy(bytes, text.data(), text.size());
    m_data = bytes;
    m_owned = true;
}

Text& Text::operator=(const Text& other)
{
    // The copy is complete before the old bytes are freed, so a failed allocation leaves this text
    // as it was.
    if (this != &other)
        *this = Text(other);
    return *this;
}

Text& Text::operator=(Text&& other) noexcept
{
    if (this != &other) {
        if (m_owned)
            delete[] m_data;
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_owned = std::exchange(other.m_owned, false);
    }
    return *this;
}

} // namespace tarvelock
