#include "TarvelockApp/Style/PopupStyle.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/StyleAppearance.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <utility>

namespace tarvelock {

namespace {

constexpr qreal menuTextSize = 13;
constexpr qreal tipTextSize = 12;

QString css(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF());
}

void styleMenu(QMenu& menu)
{
    menu.setFont(textFont(menuTextSize, QFont::Normal));
    menu.setStyleSheet(
        QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; padding: 4px; }"
                       "QMenu::item { padding: 5px 16px; border-radius: 6px; background: transparent; }"
                       "QMenu::item:selected { background: %4; color: %2; }"
                       "QMenu::item:disabled { color: %5; }"
                       "QMenu::separator { height: 1px; background: %3; margin: 4px 0; }")
            .arg(css(Colors::paper.current()), css(Colors::ink.current()), css(Colors::hairline.current()),
                 css(Colors::wash.current()), css(Colors::muted.current())));
}

// Qt makes one tooltip window when the first tooltip shows and reuses it; its picture is drawn
// here, in the colours of the moment, so that a switch of the appearance reaches it too. The
// tips' font is given when the first tip is asked for: finding it loads the font database, which
// a client whose panel never opens would otherwise hold from its start.
class ToolTipPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && !std::exchange(m_fontGiven, true))
            QToolTip::setFont(textFont(tipTextSize, QFont::Normal));
        if (event->type() != QEvent::Paint || !watched->inherits("QTipLabel"))
            return false;
        auto* tip = static_cast<QLabel*>(watched);
        QPainter painter(tip);
        const QRectF area = QRectF(tip->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.fillRect(tip->rect(), Colors::paper.current());
        painter.setPen(QPen(Colors::hairline.current(), 1));
        painter.drawRect(area);
        painter.setPen(Colors::ink.current());
        painter.setFont(tip->font());
        painter.drawText(tip->contentsRect().marginsRemoved(
                             QMargins(tip->margin(), tip->margin(), tip->margin(), tip->margin())),
                         int(tip->alignment()) | Qt::TextWordWrap * tip->wordWrap(), tip->text());
        return true;
    }

private:
    bool m_fontGiven = false;
};

} // namespace

void PopupStyle::follow(QMenu& menu)
{
    styleMenu(menu);
    QObject::connect(&StyleAppearance::shared(), &StyleAppearance::changed, &menu,
                     [&menu] { styleMenu(menu); });
}

void PopupStyle::styleToolTips()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    static QPointer<ToolTipPainter> painter;
    if (!painter) {
        painter = new ToolTipPainter(app);
        app->installEventFilter(painter);
    }
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Colors::paper.current());
    palette.setColor(QPalette::ToolTipText, Colors::ink.current());
    QToolTip::setPalette(palette);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel"))
            window->update();
}

} // namespace tarvelock
