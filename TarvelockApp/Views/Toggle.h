#pragma once

#include <QAbstractButton>

namespace tarvelock {

// A small on/off switch: a capsule track tinted with the accent colour when on, and a round
// knob. It is checkable, takes focus by Tab and by click, and turns with Space. `setChecked`
// shows a value without reporting it; `clicked(bool)` reports a user's turn. A view that must
// show only its model's value sets the value back from the model after each click.
class Toggle : public QAbstractButton {
    Q_OBJECT

public:
    explicit Toggle(QWidget* parent = nullptr);

    static constexpr QSize trackSize{32, 18};
    // Room around the track for the keyboard focus ring.
    static constexpr int focusRoom = 3;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QRectF trackRect() const;

    bool m_keyboardFocus = false;
};

} // namespace tarvelock
