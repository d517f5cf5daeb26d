#pragma once

#include "TarvelockApp/Style/AdaptiveColor.h"
#include "TarvelockApp/Style/Colors.h"

#include <QWidget>

namespace tarvelock {

// A 7-point disc, or a 1.5-point ring inside the same circle when hollow.
class StatusDot : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal diameter = 7;
    static constexpr qreal ringWidth = 1.5;

    explicit StatusDot(QWidget* parent = nullptr);

    void setColor(const AdaptiveColor& color);
    void setHollow(bool hollow);
    const AdaptiveColor& color() const { return m_color; }
    bool isHollow() const { return m_hollow; }

    // Draws a dot with its top-left corner at `origin`, moved to the nearest whole device pixel, for
    // views that paint their rows themselves.
    static void paint(QPainter& painter, QPointF origin, const QColor& color, bool hollow);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdaptiveColor m_color = Colors::muted;
    bool m_hollow = true;
};

} // namespace tarvelock
