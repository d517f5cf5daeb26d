/*
 * Turns a chain of path nodes into text by walking from the innermost node up to the root,
 * prepending each step so the outermost comes first.
 */
#include "TarvelockKit/Json/JsonPath.h"

namespace tarvelock {

QStringList JsonPath::codingPath() const
{
    QStringList path;
    for (auto* node = this; node; node = node->parent) {
        // The root carries neither key nor index.
        if (!node->parent)
            break;
        path.prepend(node->isIndex ? QStringLiteral("Index %1").arg(node->index)
                                   : QString::fromUtf8(node->key.data(), qsizetype(node->key.size())));
    }
    return path;
}

} // namespace tarvelock
