#pragma once

#include <QWidget>

namespace tarvelock {

// A 1-point hairline divider as wide as its container offers.
class Rule : public QWidget {
    Q_OBJECT

public:
    explicit Rule(QWidget* parent = nullptr);

    // Draws the hairline across `rect`'s top edge, for views that paint their rows themselves.
    static void paint(QPainter& painter, const QRectF& line);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvelock
