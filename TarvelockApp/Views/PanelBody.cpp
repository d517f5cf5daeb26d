#include "TarvelockApp/Views/PanelBody.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/PillStyle.h"
#include "TarvelockApp/Views/CopyToPasteboard.h"
#include "TarvelockApp/Views/DeviceListModel.h"
#include "TarvelockApp/Views/DeviceRowDelegate.h"
#include "TarvelockApp/Views/ErrorLine.h"
#include "TarvelockApp/Views/PanelPage.h"
#include "TarvelockApp/Views/RowListView.h"
#include "TarvelockApp/Views/SectionLabel.h"
#include "TarvelockApp/Views/ServiceListModel.h"
#include "TarvelockApp/Views/ServiceRowDelegate.h"
#include "TarvelockApp/Views/SkeletonRows.h"
#include "TarvelockApp/Views/ThemedLabel.h"

#include "TarvelockKit/Json/Utf8.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace tarvelock {

namespace {

// An empty list's text, with room above and below it, at the leading edge of its section.
ThemedLabel* emptyText(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new ThemedLabel(text, textFont(12, QFont::Normal), Colors::muted, parent);
    label->setObjectName(name);
    label->setContentsMargins(0, 6, 0, 6);
    return label;
}

QWidget* section(QWidget* empty, RowListView* rows, QWidget* parent)
{
    auto* stack = new QWidget(parent);
    auto* layout = new QVBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(empty, 0, Qt::AlignLeft);
    layout->addWidget(rows);
    return stack;
}

// The scroll area's content. Its wrapping texts make a layout's plain size hints taller than
// the content is at the panel's width, which would show a scroll bar for nothing; its hints
// are the height at its width instead.
class ScrollContent : public QWidget {
public:
    using QWidget::QWidget;

    QSize sizeHint() const override
    {
        const QSize hint = QWidget::sizeHint();
        if (!layout() || !layout()->hasHeightForWidth())
            return hint;
        const int width = this->width() > 0 ? this->width() : hint.width();
        return QSize(hint.width(), layout()->totalHeightForWidth(width));
    }
    QSize minimumSizeHint() const override
    {
        return QSize(QWidget::minimumSizeHint().width(), sizeHint().height());
    }
};

} // namespace

PanelBody::PanelBody(AppModel& model, TunnelController& tunnel, QWidget* parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_tunnel(tunnel)
    , m_content(new ScrollContent(this))
    , m_error(new ErrorLine(QString(), m_content))
    , m_approval(new QWidget(m_content))
    , m_extensionError(new ErrorLine(QString(), m_content))
    , m_devicesLabel(new SectionLabel(QStringLiteral("Devices"), std::nullopt, m_content))
    , m_devicesEmpty(emptyText(QStringLiteral("No other Devices yet. Add one from the console."),
                               QStringLiteral("devicesEmpty"), m_content))
    , m_deviceRows(new DeviceListModel(model, this))
    , m_devices(new RowListView(*m_deviceRows, new DeviceRowDelegate, m_content))
    , m_servicesLabel(new SectionLabel(QStringLiteral("Services"), std::nullopt, m_content))
    , m_servicesEmpty(emptyText(QStringLiteral("No Services you can open yet."),
                                QStringLiteral("servicesEmpty"), m_content))
    , m_serviceRows(new ServiceListModel(model, this))
    , m_services(new RowListView(*m_serviceRows, new ServiceRowDelegate(model.urlOpener()), m_content))
    , m_hint(new ThemedLabel(QStringLiteral("Turn Tarvelock on to reach your Devices and Services."),
                             textFont(13, QFont::Normal), Colors::muted, m_content))
    , m_layout(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("scrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);

    m_layout->setContentsMargins(16, 14, 16, 14);
    m_layout->setSpacing(18);

    m_error->setObjectName(QStringLiteral("errorLine"));
    m_layout->addWidget(m_error);

    m_approval->setObjectName(QStringLiteral("approvalNotice"));
    auto* approval = new QVBoxLayout(m_approval);
    approval->setContentsMargins(0, 0, 0, 0);
    approval->setSpacing(8);
    approval->addWidget(new ThemedLabel(QStringLiteral("Allow Tarvelock's network extension"),
                                        textFont(13, QFont::Medium), Colors::ink, m_approval));
    auto* steps =
        new ThemedLabel(QStringLiteral("Open System Settings → General → Login Items & Extensions → "
                                       "Network Extensions and turn Tarvelock on."),
                        textFont(12, QFont::Normal), Colors::muted, m_approval);
    steps->setWordWrap(true);
    approval->addWidget(steps);
    auto* openSettings =
        new PillButton(QStringLiteral("Open System Settings"), PillStyle::Kind::secondary, m_approval);
    openSettings->setObjectName(QStringLiteral("openSystemSettings"));
    approval->addWidget(openSettings, 0, Qt::AlignLeft);
    connect(openSettings, &QAbstractButton::clicked, this, &PanelBody::openSystemSettings);
    m_layout->addWidget(m_approval);

    m_extensionError->setObjectName(QStringLiteral("extensionError"));
    m_layout->addWidget(m_extensionError);

    m_devicesLabel->setObjectName(QStringLiteral("devicesLabel"));
    m_devicesLabel->addTo(*m_layout);
    m_devices->setObjectName(QStringLiteral("devices"));
    m_devices->setAccessibleName(QStringLiteral("Devices"));
    m_devicesSection = section(m_devicesEmpty, m_devices, m_content);
    m_layout->addWidget(m_devicesSection);
    connect(m_devices, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (const Device* device = m_deviceRows->device(index.row()))
            copyToPasteboard(m_model.pasteboard(), fromUtf8(device->address));
    });

    m_servicesLabel->setObjectName(QStringLiteral("servicesLabel"));
    m_servicesLabel->addTo(*m_layout);
    m_services->setObjectName(QStringLiteral("services"));
    m_services->setAccessibleName(QStringLiteral("Services"));
    m_servicesSection = section(m_servicesEmpty, m_services, m_content);
    m_layout->addWidget(m_servicesSection);

    m_hint->setObjectName(QStringLiteral("listsHint"));
    m_hint->setWordWrap(true);
    m_layout->addWidget(m_hint);
    m_layout->addStretch(1);

    setWidget(m_content);
    // The scroll area fills its content with the palette; the panel's paper shows through instead.
    m_content->setAutoFillBackground(false);
    m_content->installEventFilter(this);
    refresh();
}

void PanelBody::refresh()
{
    const auto& error = m_model.error();
    m_error->setVisible(error.has_value());
    if (error)
        m_error->setText(*error);

    const auto& extension = m_tunnel.extensionState();
    m_approval->setVisible(extension.kind() == ExtensionState::Case::needsApproval);
    const bool failed = extension.kind() == ExtensionState::Case::failed;
    m_extensionError->setVisible(failed);
    if (failed)
        m_extensionError->setText(QStringLiteral("The network extension could not be installed: ") +
                                  extension.message());

    const auto& engine = m_model.engine();
    const bool lists = engine && m_model.isConnected();
    const auto status = m_tunnel.status();
    const bool skeleton = !lists && !m_model.previewConnected() &&
                          (status == VPNStatus::connecting || status == VPNStatus::reasserting);

    if (lists) {
        m_devicesLabel->setDetail(engine->networkDomain ? std::optional(fromUtf8(*engine->networkDomain))
                                                        : std::nullopt);
        m_devices->sync();
        m_services->sync();
        m_devicesEmpty->setVisible(engine->devices.empty());
        m_devices->setVisible(!engine->devices.empty());
        m_servicesEmpty->setVisible(engine->services.empty());
        m_services->setVisible(!engine->services.empty());
    } else {
        // The rows read the app model's status in place; with no status there are none.
        m_devices->sync();
        m_services->sync();
    }
    for (QWidget* part : {static_cast<QWidget*>(m_devicesLabel), m_devicesSection,
                          static_cast<QWidget*>(m_servicesLabel), m_servicesSection})
        part->setVisible(lists);

    // A skeleton shown anew starts its pulse from full opacity.
    if (skeleton && !m_skeleton) {
        m_skeleton = new SkeletonRows(m_content);
        m_skeleton->setObjectName(QStringLiteral("skeleton"));
        m_layout->insertWidget(m_layout->indexOf(m_hint), m_skeleton);
    } else if (!skeleton && m_skeleton) {
        delete m_skeleton;
        m_skeleton = nullptr;
    }
    m_hint->setVisible(!lists && !skeleton);
    fitHeight();
}

bool PanelBody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        fitHeight();
    return QScrollArea::eventFilter(watched, event);
}

void PanelBody::fitHeight()
{
    const int width = this->width() > 0 ? this->width() : m_content->width();
    m_layout->activate();
    const int content = m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width)
                                                      : m_layout->totalSizeHint().height();
    const int height = std::min(content, heightLimit);
    if (height != minimumHeight() || height != maximumHeight())
        setFixedHeight(height);
}

void PanelBody::openSystemSettings()
{
    // This desktop has no settings page for tunnel providers; the Panel's help page says how the
    // installed provider asks for and takes the approval.
    m_model.urlOpener().open(panelPage(m_model.panelURL(), QStringLiteral("help/extension")));
}

} // namespace tarvelock
