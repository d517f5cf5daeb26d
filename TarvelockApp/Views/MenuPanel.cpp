#include "TarvelockApp/Views/MenuPanel.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/HiddenFromAccessibility.h"
#include "TarvelockApp/Views/PanelBody.h"
#include "TarvelockApp/Views/PanelFooter.h"
#include "TarvelockApp/Views/PanelHeader.h"
#include "TarvelockApp/Views/RowListView.h"
#include "TarvelockApp/Views/Rule.h"
#include "TarvelockApp/Views/SignInBlock.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace tarvelock {

MenuPanel::MenuPanel(AppModel& model, TunnelController& tunnel, MenuPanelActions actions, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_tunnel(tunnel)
{
    // The panel itself holds the focus when it opens, so that no button shows a focus ring
    // until Tab moves to it; a click does not take the focus from a control.
    setFocusPolicy(Qt::ClickFocus);
    // Opening the panel focuses it: a screen reader says its name and who and what it shows.
    setAccessibleRole(*this, QAccessible::Pane);
    setAccessibleName(QStringLiteral("Tarvelock"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The panel takes the size its content asks for, so its height follows the content.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* column = new QWidget(this);
    column->setFixedWidth(panelWidth);
    outer->addWidget(column);
    m_stack = new QVBoxLayout(column);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);

    m_header = new PanelHeader(model, tunnel, column);
    m_body = new PanelBody(model, tunnel, column);
    m_footer = new PanelFooter(model, std::move(actions), column);
    m_stack->addWidget(m_header);
    m_stack->addWidget(new Rule(column));
    m_stack->addWidget(m_body);
    m_stack->addWidget(new Rule(column));
    m_stack->addWidget(m_footer);

    connect(&model, &AppModel::changed, this, &MenuPanel::refresh);
    connect(&tunnel, &TunnelController::statusChanged, this, &MenuPanel::refresh);
    connect(&tunnel, &TunnelController::extensionStateChanged, this, &MenuPanel::refresh);
    refresh();
}

void MenuPanel::refresh()
{
    m_header->refresh();
    const bool signedIn = m_model.device().has_value();
    if (m_signIn)
        m_signIn->setVisible(!signedIn);
    m_body->setVisible(signedIn);
    if (signedIn)
        m_body->refresh();
    else
        signInBlock().refresh();
    m_footer->refresh();
    setAccessibleDescription(m_header->spokenSummary());
    orderTabStops();
    // The new height applies now rather than a turn of the event loop later.
    layout()->activate();
}

SignInBlock& MenuPanel::signInBlock()
{
    if (!m_signIn) {
        // It takes the body's place, between the rules.
        m_signIn = new SignInBlock(m_model, m_body->parentWidget());
        m_stack->insertWidget(m_stack->indexOf(m_body), m_signIn);
        m_signIn->show();
    }
    return *m_signIn;
}

void MenuPanel::orderTabStops()
{
    // Tab follows what the eye reads, whenever each control was made: the header from its
    // chip, the body, then the footer.
    QList<QWidget*> stops = m_header->tabStops();
    stops.append(m_signIn ? m_signIn->tabStop() : nullptr);
    stops += m_body->tabStops();
    stops += m_footer->tabStops();
    stops.removeAll(nullptr);
    for (qsizetype at = 1; at < stops.size(); ++at)
        QWidget::setTabOrder(stops[at - 1], stops[at]);
    m_tabStops = stops;
}

bool MenuPanel::focusNextPrevChild(bool next)
{
    // While the panel itself holds the focus, as it does when it opens, the first Tab goes to
    // the first control on the screen and Shift+Tab to the last: where the panel sits in the
    // focus chain depends on which controls were made before it.
    if (QApplication::focusWidget() == this) {
        const auto reachable = [](const QWidget* stop) {
            return stop->isVisible() && stop->isEnabled() && (stop->focusPolicy() & Qt::TabFocus);
        };
        const auto pick = [&](auto begin, auto end) {
            const auto found = std::find_if(begin, end, reachable);
            return found == end ? nullptr : *found;
        };
        QWidget* stop = next ? pick(m_tabStops.cbegin(), m_tabStops.cend())
                             : pick(m_tabStops.crbegin(), m_tabStops.crend());
        if (stop) {
            stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void MenuPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model.retryLockedKeychain();
    // What the body let go of while the panel was closed comes back before it is painted.
    refresh();
    setFocus(Qt::OtherFocusReason);
    // The window that holds the panel may have asked for the status as it began to open; that
    // request stands.
    if (!m_model.isPolling())
        m_model.startPolling();
}

void MenuPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_model.stopPolling();
    m_body->release();
}

void MenuPanel::keyPressEvent(QKeyEvent* event)
{
    // Keys that no control took: typing finds rows, and Escape first clears what was typed.
    if (m_body->isVisible() && m_body->findKey(event))
        return;
    // From the panel itself, as it holds the focus when it opens, the arrows go into the lists
    // as Tab would.
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && QApplication::focusWidget() == this &&
        m_body->isVisible()) {
        for (QWidget* stop : m_body->tabStops()) {
            if (qobject_cast<RowListView*>(stop) && stop->isVisible() &&
                (stop->focusPolicy() & Qt::TabFocus)) {
                stop->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void MenuPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Colors::paper.current());
}

void MenuPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window that hosts the panel follows its height.
    if (QWidget* host = window(); host != this && !host->layout())
        host->adjustSize();
}

} // namespace tarvelock
