#pragma once

#include <QAbstractButton>
#include <QUrl>

namespace tarvelock {

class UrlOpener;

// A text link in the accent colour that opens its target in the default browser.
class LinkButton : public QAbstractButton {
    Q_OBJECT

public:
    LinkButton(const QString& text, QUrl target, UrlOpener& opener, QWidget* parent = nullptr);

    const QUrl& target() const { return m_target; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl m_target;
};

} // namespace tarvelock
