#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace tarvelock {

// How assistive tools see the buttons and switches the client draws itself. Pressing or toggling
// one through them clicks it, so that the views hear it as they hear a click of the pointer (the
// toolkit's own toggle only flips the checked state, which the views set from their model).
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QAbstractButton* button);

    // From now on every button of the client's own classes is seen through this.
    static void install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    QAbstractButton* button() const;
};

} // namespace tarvelock
