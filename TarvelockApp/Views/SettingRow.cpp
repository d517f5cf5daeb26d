/*
 * Lays out a title and a wrapping detail beside a switch and ties the switch to a getter and a
 * setter. The row stores no value of its own: a click runs the setter, and refresh() then sets the
 * switch from the getter. The getter already runs in the constructor, so whatever it reads must be
 * ready before the row is made.
 */
#include "TarvelockApp/Views/SettingRow.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Views/TextLabel.h"
#include "TarvelockApp/Views/Toggle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarvelock {

SettingRow::SettingRow(const QString& title, const std::optional<QString>& detail, Getter get, Setter set,
                       QWidget* parent)
    : QWidget(parent)
    , m_title(new TextLabel(title, textFont(13, QFont::Medium), Colors::ink))
    , m_detail(new TextLabel(QString(), textFont(12, QFont::Normal), Colors::muted))
    , m_toggle(new Toggle)
    , m_get(std::move(get))
    , m_set(std::move(set))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(12);
    auto* label = new QVBoxLayout;
    label->setSpacing(2);
    label->addWidget(m_title);
    m_detail->setWordWrap(true);
    label->addWidget(m_detail);
    row->addLayout(label, 1);
    row->addWidget(m_toggle, 0, Qt::AlignVCenter);

    m_toggle->setAccessibleName(title);
    setDetail(detail);
    // The setter comes first, so that refresh() reads its outcome. If the value did not change,
    // the switch goes back to where it was.
    connect(m_toggle, &Toggle::clicked, this, [this](bool on) {
        m_set(on);
        refresh();
    });
    refresh();
}

void SettingRow::setDetail(const std::optional<QString>& detail)
{
    // No detail hides the label, while an empty one leaves it shown; detail() relies on that
    // difference.
    m_detail->setText(detail.value_or(QString()));
    m_detail->setVisible(detail.has_value());
    m_toggle->setAccessibleDescription(detail.value_or(QString()));
}

void SettingRow::refresh()
{
    m_toggle->setChecked(m_get());
}

QString SettingRow::title() const
{
    return m_title->text();
}

std::optional<QString> SettingRow::detail() const
{
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // the window is not shown, and the detail would seem to be missing.
    if (m_detail->isHidden())
        return std::nullopt;
    return m_detail->text();
}

} // namespace tarvelock
