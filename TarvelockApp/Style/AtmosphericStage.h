#pragma once

#include "platform/Appearance.h"

#include <QImage>
#include <QWidget>

#include <array>

namespace tarvelock {

// The sign-in window's background: a base colour and three soft radial glows near the edges.
class AtmosphericStage : public QWidget {
    Q_OBJECT

public:
    explicit AtmosphericStage(QWidget* parent = nullptr);

    struct Glow {
        QColor color;
        QSizeF ellipse;
        QPointF centre;
    };
    static QColor baseColor(Appearance::Kind scheme);
    // The three glows for an area of `size`, in drawing order.
    static std::array<Glow, 3> glows(QSizeF size, Appearance::Kind scheme);
    static void paint(QPainter& painter, const QRectF& area, Appearance::Kind scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The stage as last drawn, kept until its size, scheme or pixel ratio changes.
    QImage m_drawn;
    Appearance::Kind m_drawnScheme = Appearance::Kind::light;
};

} // namespace tarvelock
