#include "TarvelockApp/Views/SettingsWindow.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Views/SettingsView.h"

#include <QScreen>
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
    window->setWindowTitle(title());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new SettingsView(m_model, debug));
    window->adjustSize();
    m_window = std::move(window);

    m_window->show();
    if (const QScreen* screen = m_window->screen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
    m_window->raise();
    m_window->activateWindow();
}

} // namespace tarvelock
