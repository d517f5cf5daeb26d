#pragma once

#include "TarvelockApp/Views/TextLabel.h"

namespace tarvelock {

// A label that keeps to one line: it asks for the width of its whole text and, given less, ends
// the text in an ellipsis and shows the whole in its tooltip. For a text a longer language
// can make too wide for a row that cannot grow.
class OneLineLabel : public TextLabel {
    Q_OBJECT

public:
    OneLineLabel(const QFont& font, AdaptiveColor color, QWidget* parent = nullptr);

    void setWholeText(const QString& text);
    const QString& wholeText() const { return m_whole; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fit();

    QString m_whole;
};

} // namespace tarvelock
