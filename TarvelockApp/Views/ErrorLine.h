#pragma once

#include <QWidget>

class QLabel;

namespace tarvelock {

// An exclamation-mark icon and a red text that wraps onto as many lines as it needs.
class ErrorLine : public QWidget {
    Q_OBJECT

public:
    explicit ErrorLine(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColors();
    void keepTextHeight();

    QLabel* m_text;
};

} // namespace tarvelock
