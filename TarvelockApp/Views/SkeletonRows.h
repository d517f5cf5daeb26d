#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tarvelock {

// Three placeholder rows (bars of 90, 110 and 130 points) that pulse between full and half
// opacity over 0.8 s while they are shown. Read by accessibility as "Connecting".
class SkeletonRows : public QWidget {
    Q_OBJECT

public:
    explicit SkeletonRows(QWidget* parent = nullptr);

    qreal opacity() const { return m_opacity; }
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
