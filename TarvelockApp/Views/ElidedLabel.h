#pragma once

#include "TarvelockApp/Style/AdaptiveColor.h"

#include <QWidget>

namespace tarvelock {

// One line of text that gives up its middle when it does not fit, so that both the start and
// the end of a long name stay readable.
class ElidedLabel : public QWidget {
    Q_OBJECT

public:
    ElidedLabel(const QFont& font, const AdaptiveColor& color, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // The text as it is drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    AdaptiveColor m_color;
};

} // namespace tarvelock
