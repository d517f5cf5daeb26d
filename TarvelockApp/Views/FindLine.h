#pragma once

#include <QWidget>

namespace tarvelock {

// The line at the top of the panel's body that shows what has been typed to find a Device or
// a Service, and how many rows match it ("3 of 100,000"). It takes no focus: the keys stay
// with the panel, which passes the typing on.
class FindLine : public QWidget {
    Q_OBJECT

public:
    explicit FindLine(QWidget* parent = nullptr);

    // A screen reader hears of each change, both of the text and of its count.
    void setFind(const QString& text, qsizetype matches, qsizetype total);
    const QString& text() const { return m_text; }
    // "3 of 100,000".
    const QString& count() const { return m_count; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    QString m_count;
    // Measured once: the panel asks at every key.
    mutable int m_height = 0;
};

} // namespace tarvelock
