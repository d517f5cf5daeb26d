/*
 * Resolves the appearance in force, a held kind before the followed source's, and has every
 * follow, hold or source switch pass through announce().
 */
#include "TarvelockApp/Style/StyleAppearance.h"

#include "TarvelockApp/Style/PopupStyle.h"

#include <QApplication>
#include <QWidget>

namespace tarvelock {

StyleAppearance& StyleAppearance::shared()
{
    static StyleAppearance appearance;
    return appearance;
}

Appearance::Kind StyleAppearance::current() const
{
    if (m_held)
        return *m_held;
    if (m_source)
        return m_source->current();
    return Appearance::Kind::light;
}

void StyleAppearance::follow(Appearance& source)
{
    m_source = &source;
    // Runs while a kind is held too; current() then still gives the held one.
    source.setChangeHandler([this] { announce(); });
    announce();
}

void StyleAppearance::hold(std::optional<Appearance::Kind> kind)
{
    m_held = kind;
    announce();
}

void StyleAppearance::announce()
{
    Q_EMIT changed();
    // Without a QApplication there are no widgets to repaint, but the signal has already gone out.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    PopupStyle::styleToolTips();
    for (auto* widget : QApplication::allWidgets())
        widget->update();
}

} // namespace tarvelock
