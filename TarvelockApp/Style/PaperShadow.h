#pragma once

#include <QImage>
#include <QWidget>

namespace tarvelock {

// Wraps `content` in the soft three-layer shadow of cards: each shadow is cast by the content
// together with the shadows before it. The wrapper leaves room around the content for them.
class PaperShadow : public QWidget {
    Q_OBJECT

public:
    explicit PaperShadow(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // The room the wrapper leaves around its content for the shadows.
    static QMargins shadowMargins();

    // The shadows follow the content's outline, taken again whenever the content is resized; a
    // content that changes its outline otherwise calls this.
    void invalidateShadow();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildShadow();

    QWidget* m_content;
    // The three shadows over the content's area grown by the margins, in device pixels.
    QImage m_shadow;
    QSize m_shadowSize;
    qreal m_shadowRatio = 0;
};

} // namespace tarvelock
