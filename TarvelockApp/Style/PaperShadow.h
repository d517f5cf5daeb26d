#pragma once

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

private:
    QWidget* m_content;
};

} // namespace tarvelock
