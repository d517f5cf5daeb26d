#pragma once

#include <QMenu>

namespace tarvelock {

class Pasteboard;
class UrlOpener;
struct Device;
struct Service;

// The context menu of a row: for a Device "Copy Address" and, when it has one, "Copy DNS
// Name"; for a Service "Copy Address" and, when it has a link, "Open" and "Copy Link". Each
// entry acts on the texts as they were when the menu opened.
class RowMenu : public QMenu {
    Q_OBJECT

public:
    RowMenu(const Device& device, Pasteboard& pasteboard, QWidget* parent = nullptr);
    RowMenu(const Service& service, Pasteboard& pasteboard, UrlOpener& opener, QWidget* parent = nullptr);

private:
    void addCopy(const QString& label, const QString& text, Pasteboard& pasteboard);
};

} // namespace tarvelock
