#include "TarvelockApp/Views/PanelFooter.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Style/PillStyle.h"

#include <QBoxLayout>
#include <QShortcut>

namespace tarvelock {

namespace {

QKeySequence quitKey()
{
    const auto bindings = QKeySequence::keyBindings(QKeySequence::Quit);
    // The first binding the platform lists wins. Where it lists none, Ctrl+Q stands in, which Qt
    // reads as Command+Q on a Mac.
    return bindings.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : bindings.first();
}

} // namespace

PanelFooter::PanelFooter(AppModel& model, MenuPanelActions actions, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(std::move(actions))
    , m_signOut(new PillButton(tr("Sign out"), PillStyle::Kind::secondary, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    column->addLayout(line);

    auto* settings = new PillButton(tr("Settings…"), PillStyle::Kind::secondary, this);
    settings->setObjectName(QStringLiteral("settings"));
    line->addWidget(settings);
    connect(settings, &QAbstractButton::clicked, this, [this] {
        if (m_actions.openSettings)
            m_actions.openSettings();
    });
    // Ctrl+, opens Settings from the keyboard; with Alt also held it opens them with the debug
    // card, a chord no window manager takes, unlike Alt with a click or Space.
    for (const auto& key :
         {QKeySequence(Qt::CTRL | Qt::Key_Comma), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Comma)}) {
        auto* shortcut = new QShortcut(key, settings);
        connect(shortcut, &QShortcut::activated, settings, &QAbstractButton::click);
    }

    m_signOut->setObjectName(QStringLiteral("signOut"));
    line->addWidget(m_signOut);
    connect(m_signOut, &QAbstractButton::clicked, this, &PanelFooter::signOut);

    line->addStretch(1);

    auto* quit = new PillButton(tr("Quit"), PillStyle::Kind::secondary, this);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(quitKey());
    line->addWidget(quit);
    connect(quit, &QAbstractButton::clicked, this, [this] {
        if (m_actions.quit)
            m_actions.quit();
    });
    m_stops = {settings, m_signOut, quit};
    refresh();
}

void PanelFooter::refresh()
{
    m_signOut->setVisible(m_model.device().has_value());
    m_signOut->setEnabled(!m_model.busy());
}

void PanelFooter::signOut()
{
    // Busy disables the button at once, so a second press cannot start a second sign-out.
    if (m_model.busy())
        return;
    m_model.setBusy(true);
    AppModel* model = &m_model;
    // The coroutine captures the model rather than the footer, so its body touches no widget.
    m_signOutTask = TaskHandle::start([model](CancelToken) -> QCoro::Task<> { co_await model->signOut(); });
}

} // namespace tarvelock
