#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tarvelock {

// A surface for grouped content: a rounded rectangle of radius 18 filled with the card colour
// and edged by a 1-point hairline inside it. Its content stacks vertically without spacing,
// 16 points in from the left and right edges.
class Card : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 18;
    static constexpr int sidePadding = 16;

    explicit Card(QWidget* parent = nullptr);

    QVBoxLayout* content() const { return m_content; }

    // The filled and edged rounded rectangle over `area`, for surfaces that draw themselves.
    static void paintSurface(QPainter& painter, const QRectF& area, qreal radius = cornerRadius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_content;
};

} // namespace tarvelock
