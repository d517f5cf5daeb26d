#pragma once

#include "TarvelockApp/Style/HoverButton.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPainterPath;
class QVariantAnimation;

namespace tarvelock {

// How every button of the client draws its label: a capsule, dark ink for the primary kind and
// a quiet wash for the secondary one.
struct PillStyle {
    enum class Kind { primary, secondary };

    static constexpr qreal minimumHeight = 30;
    static constexpr qreal horizontalPadding = 12;

    // What the style reads when it draws; the scale follows the press animation.
    struct State {
        bool hover = false;
        bool enabled = true;
        qreal scale = 1;
        // Draws the keyboard focus ring in the accent colour.
        bool focused = false;
    };

    Kind kind = Kind::secondary;
    bool fullWidth = false;

    // The padded label: label width + 24, at least 30 high.
    QSizeF sizeFor(const QString& label) const;
    // The capsule and its label in `rect`, the whole button at the opacity of `state`.
    void paint(QPainter& painter, const QRectF& rect, const QString& label, const State& state) const;
    qreal opacity(const State& state) const;
    // The capsule drawn inside `rect`: the padded label centred, or the full width.
    QRectF capsuleRect(const QRectF& rect, const QString& label) const;
    QColor fill(const State& state) const;
    QColor labelColor() const;

    // A capsule filling `rect`, for drawing and for hit tests.
    static QPainterPath capsule(const QRectF& rect);
    // The keyboard focus ring just inside the capsule of `rect`.
    static void paintFocusRing(QPainter& painter, const QRectF& rect);

private:
    // The capsule, ring and label of `pill` at full opacity.
    void paintOpaque(QPainter& painter, const QRectF& pill, const QString& label, const State& state) const;
};

// A push button drawn by PillStyle: hover tracking, the pressed scale animated over 0.12 s on
// the (0.2, 0, 0, 1) curve, and the capsule as its hit area.
class PillButton : public HoverButton {
    Q_OBJECT

public:
    PillButton(const QString& text, PillStyle::Kind kind, QWidget* parent = nullptr);

    const PillStyle& style() const { return m_style; }
    PillStyle::State state() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void changeEvent(QEvent* event) override;

private:
    void animateScale(qreal target);

    PillStyle m_style;
    qreal m_scale = 1;
    QVariantAnimation* m_press = nullptr;
};

} // namespace tarvelock
