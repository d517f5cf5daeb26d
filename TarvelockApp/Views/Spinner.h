#pragma once

#include <QWidget>

class QTimer;

namespace tarvelock {

// A small indeterminate progress indicator: eight spokes whose brightness runs round while the
// spinner is shown.
class Spinner : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 16;

    explicit Spinner(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer;
    int m_step = 0;
};

} // namespace tarvelock
