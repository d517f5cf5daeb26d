/*
 * Builds the window off screen in a local pointer, hands it to m_window, and only then shows,
 * centres and activates it. The model reference is kept for every later opening, so the model must
 * outlive this object.
 */
#include "TarvelockApp/Views/SettingsWindow.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Style/HiddenFromAccessibility.h"
#include "TarvelockApp/Views/SettingsView.h"
#include "TarvelockApp/Views/WindowCentring.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace tarvelock {

SettingsWindow::SettingsWindow(AppModel& model)
    : m_model(model)
{
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::open()
{
    const bool debug = m_model.keyboard().isOptionHeld();
    if (m_window)
        m_window->close();

    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    setAccessibleRole(*window, QAccessible::Dialog);
    window->setWindowTitle(title());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new SettingsView(m_model, debug));
    window->adjustSize();
    // The assignment deletes the previous window with its view and shortcuts. Closing merely hides
    // a window, since WA_DeleteOnClose is not set, so current() may return a hidden one until the
    // next opening.
    m_window = std::move(window);

    // Escape and Ctrl+W close it, as they close the dialogs of the desktop.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, m_window.get());
        QObject::connect(shortcut, &QShortcut::activated, m_window.get(), &QWidget::close);
    }

    m_window->show();
    (new WindowCentring(*m_window))->centre();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace tarvelock
