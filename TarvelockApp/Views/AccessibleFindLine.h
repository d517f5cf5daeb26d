#pragma once

#include <QAccessibleWidget>

namespace tarvelock {

class FindLine;

// The find line as a screen reader meets it: a text named "Find" that holds what was typed,
// and whose description adds the count ("nas, 2 of 5"). It cannot be edited from outside: the
// typing reaches it through the panel.
class AccessibleFindLine final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleFindLine(FindLine* line);

    // Makes every FindLine answer with this interface.
    static void install();

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int, int* start, int* end) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override;

private:
    const QString& typed() const;
};

} // namespace tarvelock
