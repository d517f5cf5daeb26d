#include "TarvelockApp/Style/HiddenFromAccessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace tarvelock {

namespace {

constexpr char hiddenProperty[] = "tarvelockHiddenFromAccessibility";
constexpr char roleProperty[] = "tarvelockAccessibleRole";

bool isHidden(const QObject* object)
{
    return object && object->isWidgetType() && object->property(hiddenProperty).toBool();
}

// What a hidden widget answers when it is asked directly.
class HiddenAccessible : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::NoRole)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }

    QString text(QAccessible::Text) const override { return {}; }
};

// A plain widget's interface that leaves its hidden children out. Without it a hidden child still
// shows in the tree, as a node of no role (AT-SPI's "invalid").
class ShownChildren : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // Asked each time: a pane may become a window of its own, or stop being one.
    QAccessible::Role role() const override { return roleOf(*widget()); }

    QString text(QAccessible::Text kind) const override
    {
        // A window is named by its title, as the desktop names it.
        if (kind == QAccessible::Name && widget()->isWindow() && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return int(shown().size()); }

    QAccessibleInterface* child(int index) const override { return shown().value(index); }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(shown().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    static QAccessible::Role roleOf(const QWidget& widget)
    {
        const auto role = accessibleRole(widget);
        // A plain top-level widget is a window, not a filler; so is a pane that is a window.
        if (widget.isWindow() && (!role || *role == QAccessible::Pane))
            return QAccessible::Window;
        return role.value_or(QAccessible::Client);
    }

    QList<QAccessibleInterface*> shown() const
    {
        QList<QAccessibleInterface*> children;
        for (int index = 0; index < QAccessibleWidget::childCount(); ++index) {
            QAccessibleInterface* child = QAccessibleWidget::child(index);
            if (child && !isHidden(child->object()))
                children.append(child);
        }
        return children;
    }
};

// Asked for every class of a widget from the most derived one up: a hidden widget answers at its
// own class, and a widget that no other factory describes more closely answers at QWidget.
QAccessibleInterface* accessibleFor(const QString& key, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (isHidden(widget))
        return new HiddenAccessible(widget);
    // A widget given a role answers at its own class, before the toolkit's interface for a base
    // class that would hide some of its children (a scroll area lists only its viewport).
    const bool ownRole = widget->property(roleProperty).isValid() && !qobject_cast<QAbstractButton*>(widget);
    if (key == QLatin1String("QWidget") || ownRole)
        return new ShownChildren(widget);
    return nullptr;
}

void install()
{
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}

} // namespace

void hideFromAccessibility(QWidget& widget)
{
    install();
    widget.setProperty(hiddenProperty, true);
}

void setAccessibleRole(QWidget& widget, QAccessible::Role role)
{
    install();
    widget.setProperty(roleProperty, int(role));
}

std::optional<QAccessible::Role> accessibleRole(const QWidget& widget)
{
    const QVariant role = widget.property(roleProperty);
    if (!role.isValid())
        return std::nullopt;
    return QAccessible::Role(role.toInt());
}

} // namespace tarvelock
