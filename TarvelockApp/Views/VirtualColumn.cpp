/*
 * Keeps an ordered list of entries and walks it from top to bottom: height() adds up the page, and
 * place() gives each shown entry its geometry. Both must count margins, spacing and overlap alike,
 * or the reported height would not match what is placed. Positions on the page are 64-bit and
 * become int only once they are relative to the window or to a list. topOf() reads what the last
 * place() stored, so it is out of date until place() runs again.
 */
#include "TarvelockApp/Views/VirtualColumn.h"

#include "TarvelockApp/Views/RowListModel.h"
#include "TarvelockApp/Views/RowListView.h"

#include <QWidget>

#include <algorithm>

namespace tarvelock {

VirtualColumn::VirtualColumn(QMargins margins, int spacing)
    : m_margins(margins)
    , m_spacing(spacing)
{
}

void VirtualColumn::addWidget(QWidget* widget)
{
    m_entries.push_back({widget, Kind::fill});
}

void VirtualColumn::addLeading(QWidget* widget)
{
    m_entries.push_back({widget, Kind::leading});
}

void VirtualColumn::addOverlapping(QWidget* widget, int overlap)
{
    m_entries.push_back({widget, Kind::overlapping, overlap});
}

void VirtualColumn::addList(RowListView* list)
{
    m_entries.push_back({list, Kind::list});
}

void VirtualColumn::insertWidget(QWidget* widget, const QWidget* before)
{
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [before](const Entry& entry) { return entry.widget == before; });
    m_entries.insert(at, {widget, Kind::fill});
}

// Drops the entry only; the widget itself is neither hidden nor deleted.
void VirtualColumn::remove(const QWidget* widget)
{
    std::erase_if(m_entries, [widget](const Entry& entry) { return entry.widget == widget; });
}

bool VirtualColumn::shows(const Entry& entry)
{
    // Asks for isHidden(), not isVisible(), so that entries count even before their parent window
    // is shown.
    return !entry.widget->isHidden();
}

int VirtualColumn::widthOf(const Entry& entry, int width) const
{
    return entry.kind == Kind::leading ? std::min(width, entry.widget->sizeHint().width()) : width;
}

std::int64_t VirtualColumn::heightOf(const Entry& entry, int width) const
{
    // Only addList() makes entries of this kind, which is what makes the cast to RowListView
    // valid.
    if (entry.kind == Kind::list)
        return static_cast<RowListView*>(entry.widget)->rows().totalHeight();
    const QWidget* widget = entry.widget;
    const int own = widthOf(entry, width);
    return widget->hasHeightForWidth() ? widget->heightForWidth(own) : widget->sizeHint().height();
}

std::int64_t VirtualColumn::height(int width) const
{
    const int inner = width - m_margins.left() - m_margins.right();
    std::int64_t total = m_margins.top() + m_margins.bottom();
    bool first = true;
    for (const Entry& entry : m_entries) {
        if (!shows(entry))
            continue;
        total += (first ? 0 : m_spacing) + heightOf(entry, inner) - entry.overlap;
        first = false;
    }
    return total;
}

void VirtualColumn::place(int width, std::int64_t top, int height)
{
    const int inner = width - m_margins.left() - m_margins.right();
    std::int64_t y = m_margins.top();
    bool first = true;
    for (Entry& entry : m_entries) {
        if (!shows(entry))
            continue;
        if (!first)
            y += m_spacing;
        first = false;
        entry.top = y;
        const std::int64_t own = heightOf(entry, inner);
        if (entry.kind == Kind::list) {
            // Only the part of the list in sight is a widget, showing its rows from the offset
            // of that part; out of sight it keeps no height at all.
            const std::int64_t from = std::clamp(top, y, y + own);
            const std::int64_t to = std::clamp(top + height, y, y + own);
            auto* list = static_cast<RowListView*>(entry.widget);
            // With the window at 500 and 300 high, a list at 400 that is 1000 high gets a slice at
            // 0, 300 high, from offset 100.
            list->showSlice(QRect(m_margins.left(), int(from - top), inner, int(to - from)), int(from - y));
        } else {
            // Out of sight a widget is parked just above the window; its place on the page
            // may be further away than a widget's coordinates reach.
            const std::int64_t shown = std::clamp<std::int64_t>(y - top, -own - 1, height + 1);
            // In a window 600 high, a widget 40 high is parked at -41 when far above and at 601
            // when far below.
            entry.widget->setGeometry(m_margins.left(), int(shown), widthOf(entry, inner), int(own));
        }
        // At y 100, a height of 30 with overlap 6 and spacing 8 puts the next entry at 132.
        y += own - entry.overlap;
    }
}

std::int64_t VirtualColumn::topOf(const QWidget* widget) const
{
    for (const Entry& entry : m_entries) {
        if (entry.widget == widget)
            return entry.top;
    }
    return -1;
}

} // namespace tarvelock
