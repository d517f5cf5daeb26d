#pragma once

#include <QMargins>

#include <cstdint>
#include <vector>

class QWidget;

namespace tarvelock {

class RowListView;

// Lays out a column of widgets and row lists, one after the other with a fixed spacing, as if
// on one tall page of which a window of the viewport's height is in sight. The page may be far
// taller than any widget can be: widgets are placed where the window shows them, and a list
// is cut to its part in sight and shown from the matching offset. Hidden entries take no room.
class VirtualColumn {
public:
    VirtualColumn(QMargins margins, int spacing);

    // A widget as wide as the column.
    void addWidget(QWidget* widget);
    // A widget at the leading edge, no wider than it asks for.
    void addLeading(QWidget* widget);
    // A widget that takes `overlap` less than its height, drawing into the spacing under it.
    void addOverlapping(QWidget* widget, int overlap);
    void addList(RowListView* list);
    // Puts `widget` before `before` (or at the end), as wide as the column.
    void insertWidget(QWidget* widget, const QWidget* before);
    void remove(const QWidget* widget);

    // The page's height for a column of `width`, margins included.
    std::int64_t height(int width) const;
    // Places every entry for the part of the page from `top` that is `height` high.
    void place(int width, std::int64_t top, int height);
    // The room around the content, for a column that makes way for a scroll bar.
    void setMargins(QMargins margins) { m_margins = margins; }
    // Where `widget` starts on the page, as last placed; -1 when it is not in the column.
    std::int64_t topOf(const QWidget* widget) const;

private:
    enum class Kind { fill, leading, overlapping, list };
    struct Entry {
        QWidget* widget;
        Kind kind;
        int overlap = 0;
        std::int64_t top = 0;
    };

    static bool shows(const Entry& entry);
    int widthOf(const Entry& entry, int width) const;
    std::int64_t heightOf(const Entry& entry, int width) const;

    QMargins m_margins;
    int m_spacing;
    std::vector<Entry> m_entries;
};

} // namespace tarvelock
