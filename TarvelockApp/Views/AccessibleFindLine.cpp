/*
 * Gives assistive technology a read-only text view of a FindLine. install() registers a factory
 * that Qt consults when it needs an interface for an object, and the text methods read the
 * widget's current text through typed() on each call, so no copy kept here can go stale.
 */
#include "TarvelockApp/Views/AccessibleFindLine.h"

#include "TarvelockApp/Views/FindLine.h"

namespace tarvelock {

namespace {

QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* line = qobject_cast<FindLine*>(object))
        return new AccessibleFindLine(line);
    // Null tells Qt to try the other installed factories.
    return nullptr;
}

} // namespace

AccessibleFindLine::AccessibleFindLine(FindLine* line)
    : QAccessibleWidget(line, QAccessible::EditableText)
{
}

void AccessibleFindLine::install()
{
    // The registration is part of a static's initialiser, so repeated calls do not install the
    // factory again.
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}

const QString& AccessibleFindLine::typed() const
{
    return static_cast<const FindLine*>(widget())->text();
}

QString AccessibleFindLine::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return typed();
    return QAccessibleWidget::text(kind);
}

QAccessible::State AccessibleFindLine::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

void* AccessibleFindLine::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleFindLine::selection(int, int* start, int* end) const
{
    *start = 0;
    *end = 0;
}

QString AccessibleFindLine::text(int start, int end) const
{
    const QString& all = typed();
    start = std::clamp(start, 0, int(all.size()));
    // A negative end means the end of the text, and an end before start is raised to start. With
    // "nas", (1, -1) gives "as" and (2, 1) gives an empty string.
    end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
    return all.mid(start, end - start);
}

int AccessibleFindLine::characterCount() const
{
    return int(typed().size());
}

QString AccessibleFindLine::attributes(int, int* start, int* end) const
{
    *start = 0;
    *end = characterCount();
    return {};
}

} // namespace tarvelock
