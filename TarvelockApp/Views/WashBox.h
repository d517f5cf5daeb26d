#pragma once

#include <QWidget>

namespace tarvelock {

// A quiet rounded fill behind a group of widgets, such as the sign-in code or the licences.
class WashBox : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 14;

    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvelock
