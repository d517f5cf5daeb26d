#pragma once

#include "TarvelockApp/Style/HoverButton.h"

namespace tarvelock {

class Pasteboard;

// This Mac's Device address in a capsule; a click copies it and shows "Copied" for 1.2 s. Each
// click starts its own reset, and the first one to run out shows the address again.
class AddressChip : public HoverButton {
    Q_OBJECT

public:
    static constexpr int copiedMilliseconds = 1200;

    AddressChip(Pasteboard& pasteboard, QWidget* parent = nullptr);

    void setAddress(const QString& address);
    const QString& address() const { return m_address; }
    bool isCopied() const { return m_copied; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont labelFont() const;
    QString label() const;
    QRectF textArea() const;
    // The label as it fits the chip.
    QString shownLabel() const;
    void updateToolTip();
    void copy();
    void setCopied(bool copied);

    Pasteboard& m_pasteboard;
    QString m_address;
    bool m_copied = false;
};

} // namespace tarvelock
