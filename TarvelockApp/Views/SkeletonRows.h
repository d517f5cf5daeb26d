#pragma once

#include <QRectF>
#include <QWidget>

#include <array>

class QVariantAnimation;

namespace tarvelock {

// Three placeholder rows (bars of 90, 110 and 130 points) that pulse between full and half
// opacity over 0.8 s while they are shown. Read by accessibility as "Connecting".
class SkeletonRows : public QWidget {
    Q_OBJECT

public:
    static constexpr int rowCount = 3;
    static constexpr int pulseMilliseconds = 800;

    // The shapes of one row: the dot, the leading bar and the trailing bar.
    struct Row {
        QRectF dot;
        QRectF bar;
        QRectF trailingBar;
    };

    explicit SkeletonRows(QWidget* parent = nullptr);

    // The rows laid out across `width`.
    static std::array<Row, rowCount> rows(qreal width);

    qreal opacity() const { return m_opacity; }
    bool isPulsing() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal m_opacity = 1;
    QVariantAnimation* m_pulse = nullptr;
};

} // namespace tarvelock
