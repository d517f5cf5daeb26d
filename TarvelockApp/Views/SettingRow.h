#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace tarvelock {

class TextLabel;
class Toggle;

// One setting: its title and an optional detail left of a switch. The switch is bound to a
// value it does not keep: it shows what the getter reads, and a turn hands the new value to
// the setter and then shows what the getter reads after it.
class SettingRow : public QWidget {
    Q_OBJECT

public:
    using Getter = std::function<bool()>;
    using Setter = std::function<void(bool)>;

    SettingRow(const QString& title, const std::optional<QString>& detail, Getter get, Setter set,
               QWidget* parent = nullptr);

    void setDetail(const std::optional<QString>& detail);
    // Reads the bound value again, after it changed elsewhere.
    void refresh();

    Toggle& toggle() const { return *m_toggle; }
    QString title() const;
    std::optional<QString> detail() const;

private:
    TextLabel* m_title;
    TextLabel* m_detail;
    Toggle* m_toggle;
    Getter m_get;
    Setter m_set;
};

} // namespace tarvelock
