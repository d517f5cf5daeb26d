#pragma once

#include <QWidget>

#include <optional>

class QBoxLayout;

namespace tarvelock {

// A list's title and, when there is one, its detail at the trailing edge; the label claims 10
// points less height at its bottom, so the list under it sits 10 points closer.
class SectionLabel : public QWidget {
    Q_OBJECT

public:
    static constexpr int bottomOverlap = 10;

    SectionLabel(const QString& title, const std::optional<QString>& detail, QWidget* parent = nullptr);

    void setDetail(const std::optional<QString>& detail);
    const QString& title() const { return m_title; }
    const std::optional<QString>& detail() const { return m_detail; }

    // Adds the label to `layout` so that it takes 10 points less than its height there, while
    // the widget keeps its whole height and draws into the spacing below it.
    void addTo(QBoxLayout& layout);

    // The height of the text; what a layout gives it through addTo() is 10 points less.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateAccessibleText();
    QSize measure() const;

    QString m_title;
    std::optional<QString> m_detail;
    // Measured once for its texts: the panel asks at every key of a find.
    mutable std::optional<QSize> m_sizeHint;
};

} // namespace tarvelock
