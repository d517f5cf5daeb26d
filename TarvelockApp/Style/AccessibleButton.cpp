/*
 * Gives assistive tools an interface to the client's own buttons, through a factory that the
 * toolkit asks when it first needs one for an object. The interface copies no button state: each
 * query reads the live widget, and actions go back to it as clicks.
 */
#include "TarvelockApp/Style/AccessibleButton.h"

#include "TarvelockApp/Style/HiddenFromAccessibility.h"

#include <QAbstractButton>

namespace tarvelock {

namespace {

QAccessibleInterface* ownButtons(const QString& className, QObject* object)
{
    // The first class name asked for is the object's own, so one of ours is caught here before
    // the toolkit's interface for its base class.
    if (!className.startsWith(QLatin1String("tarvelock::")))
        return nullptr;
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return new AccessibleButton(button);
    // Null leaves the object to the other factories.
    return nullptr;
}

} // namespace

// The role is settled here once, so a role set on the widget, or a change to checkable, has to
// come earlier; state() and actionNames() do follow later changes.
AccessibleButton::AccessibleButton(QAbstractButton* button)
    : QAccessibleWidget(button, accessibleRole(*button).value_or(button->isCheckable() ? QAccessible::CheckBox
                                                                                       : QAccessible::Button))
{
}

void AccessibleButton::install()
{
    // The static's initialiser runs once, so repeated calls add no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(ownButtons);
        return true;
    }();
    (void)installed;
}

QAbstractButton* AccessibleButton::button() const
{
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    return static_cast<QAbstractButton*>(widget());
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    return state;
}

QString AccessibleButton::text(QAccessible::Text kind) const
{
    const QString text = QAccessibleWidget::text(kind);
    // An accessible name set on the widget wins over its caption.
    if (kind == QAccessible::Name && text.isEmpty())
        return button()->text();
    return text;
}

QStringList AccessibleButton::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& action)
{
    if (!widget()->isEnabled())
        return;
    // Either name is accepted, whether or not the button is checkable.
    if (action == pressAction() || action == toggleAction())
        button()->click();
    else
        QAccessibleWidget::doAction(action);
}

} // namespace tarvelock
