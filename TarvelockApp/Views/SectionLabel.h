#pragma once

#include <QWidget>

#include <optional>

namespace tarvelock {

// A list's title and, when there is one, its detail at the trailing edge. The column it stands
// in gives it `bottomOverlap` points less height than it has, so the list under it sits that
// much closer.
class SectionLabel : public QWidget {
    Q_OBJECT

public:
    static constexpr int bottomOverlap = 10;

    SectionLabel(const QString& title, const std::optional<QString>& detail, QWidget* parent = nullptr);

    void setDetail(const std::optional<QString>& detail);
    const QString& title() const { return m_title; }
    const std::optional<QString>& detail() const { return m_detail; }

    // The height of the text.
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
