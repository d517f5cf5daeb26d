#include "TarvelockApp/Style/HiddenFromAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace tarvelock {

namespace {

constexpr char hiddenProperty[] = "tarvelockHiddenFromAccessibility";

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

    int childCount() const override { return int(shown().size()); }

    QAccessibleInterface* child(int index) const override { return shown().value(index); }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(shown().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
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
    if (key == QLatin1String("QWidget"))
        return new ShownChildren(widget);
    return nullptr;
}

} // namespace

void hideFromAccessibility(QWidget& widget)
{
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
    widget.setProperty(hiddenProperty, true);
}

} // namespace tarvelock
