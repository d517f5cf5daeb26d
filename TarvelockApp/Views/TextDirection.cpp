#include "TarvelockApp/Views/TextDirection.h"

namespace tarvelock {

int textDirectionFlag(const QString& text)
{
    return text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
}

} // namespace tarvelock
