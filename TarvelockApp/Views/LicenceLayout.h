#pragma once

#include <QString>

namespace tarvelock {

// The shipped licence texts as the narrow licences box shows them. The texts come broken at a
// fill column wider than the box: their paragraphs would wrap into lines of one word, and the
// "=" rules between them into a stub of a few characters. Paragraphs become one line each, to
// wrap at the box's width; each rule becomes one line of `columns` characters.
class LicenceLayout {
public:
    static QString reflow(const QString& text, int columns);
};

} // namespace tarvelock
