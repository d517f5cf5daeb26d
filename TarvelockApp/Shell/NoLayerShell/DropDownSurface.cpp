#include "TarvelockApp/Shell/DropDownSurface.h"

namespace tarvelock {

// A build without the layer shell: the compositor places the window.
bool DropDownSurface::available()
{
    return false;
}

bool DropDownSurface::anchor(QWindow&, QScreen&, QPoint, int)
{
    return false;
}

} // namespace tarvelock
