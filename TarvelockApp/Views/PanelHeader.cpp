/*
 * Builds one row of widgets once in the constructor, then has refresh() pour the current state
 * into them. refresh() copies nothing into members of its own: it reads the app model and the
 * tunnel controller anew, picks between two pairs of identity labels, and shows or hides the
 * status and the switch. The address chip is the one widget made and deleted along the way, by
 * showChip(). A click on the switch goes to the model and comes back through refresh(), so the
 * display follows the state. The accessible names set in refresh() are what spokenSummary() later
 * joins, so that text is as fresh as the last refresh.
 */
#include "TarvelockApp/Views/PanelHeader.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Style/Avatar.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/HiddenFromAccessibility.h"
#include "TarvelockApp/Style/PillStyle.h"
#include "TarvelockApp/Style/StatusDot.h"
#include "TarvelockApp/Views/AddressChip.h"
#include "TarvelockApp/Views/ElidedLabel.h"
#include "TarvelockApp/Views/OneLineLabel.h"
#include "TarvelockApp/Views/PanelPage.h"
#include "TarvelockApp/Views/TextLabel.h"
#include "TarvelockApp/Views/Toggle.h"
#include "TarvelockApp/Views/TunnelIndicator.h"

#include "TarvelockKit/Json/Utf8.h"

#include <QBoxLayout>

namespace tarvelock {

namespace {

constexpr qreal avatarSize = 32;
// The chip's place in the row: the avatar is item 0 and the identity item 1, so inserting at 2
// puts the chip before the status. Adding or moving an item ahead of the status means changing
// this number.
constexpr int chipIndex = 2;

} // namespace

// Members are initialised in the order the class declares them, so m_identity and m_status must
// stay declared before the labels and the dot that take them as parent.
PanelHeader::PanelHeader(AppModel& model, TunnelController& tunnel, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_tunnel(tunnel)
    , m_layout(new QHBoxLayout(this))
    , m_avatar(new Avatar(avatarSize, this))
    , m_identity(new QWidget(this))
    , m_name(new ElidedLabel(textFont(13, QFont::Medium), Colors::ink, m_identity))
    , m_email(new ElidedLabel(textFont(12, QFont::Normal), Colors::muted, m_identity))
    , m_title(new TextLabel(QString(), textFont(13, QFont::Medium), Colors::ink, m_identity))
    , m_subtitle(new TextLabel(QString(), textFont(12, QFont::Normal), Colors::muted, m_identity))
    , m_status(new QWidget(this))
    , m_dot(new StatusDot(m_status))
    , m_statusText(new OneLineLabel(textFont(12, QFont::Normal), Colors::muted, m_status))
    , m_switch(new Toggle(this))
    , m_console(new PillButton(tr("Open Tarvelock"), PillStyle::Kind::primary, this))
{
    m_layout->setContentsMargins(16, 14, 16, 14);
    m_layout->setSpacing(12);

    // The status text says what the dot shows.
    hideFromAccessibility(*m_dot);
    m_avatar->setObjectName(QStringLiteral("avatar"));
    m_layout->addWidget(m_avatar, 0, Qt::AlignVCenter);

    m_identity->setObjectName(QStringLiteral("identity"));
    auto* lines = new QVBoxLayout(m_identity);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    m_name->setObjectName(QStringLiteral("memberName"));
    m_email->setObjectName(QStringLiteral("memberEmail"));
    m_title->setObjectName(QStringLiteral("identityTitle"));
    m_subtitle->setObjectName(QStringLiteral("identitySubtitle"));
    m_title->setWordWrap(true);
    m_subtitle->setWordWrap(true);
    for (QWidget* line : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_email),
                          static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_subtitle)})
        lines->addWidget(line);
    // The identity keeps at least its minimum before anything else gives way, and takes the
    // rest of the line; a long name is cut in its middle rather than widening the panel.
    m_identity->setMinimumWidth(identityMinimumWidth);
    m_identity->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_layout->addWidget(m_identity, 1, Qt::AlignVCenter);

    m_status->setObjectName(QStringLiteral("tunnelStatus"));
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_dot->setObjectName(QStringLiteral("statusDot"));
    auto* status = new QHBoxLayout(m_status);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(6);
    status->addWidget(m_dot, 0, Qt::AlignVCenter);
    status->addWidget(m_statusText, 0, Qt::AlignVCenter);
    // The status keeps its natural size while the header has room; in a language whose texts
    // leave too little, its text gives way after the identity's minimum and ends in an ellipsis.
    m_status->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_layout->addWidget(m_status, 0, Qt::AlignVCenter);

    m_switch->setObjectName(QStringLiteral("connectSwitch"));
    m_switch->setText(tr("Connected"));
    m_switch->setAccessibleName(tr("Connect this Mac to the Network"));
    m_layout->addWidget(m_switch, 0, Qt::AlignVCenter);
    // clicked comes from a press or click(), not from setChecked(), so the refresh() inside the
    // handler cannot call the handler again; toggled would. The button has already flipped when
    // this runs: if it was off, `on` is true, and refresh() turns it off again unless the tunnel's
    // status has changed by then.
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) {
        m_model.setConnected(on);
        // The switch shows the tunnel, not the click: it moves when the status does.
        refresh();
    });

    m_console->setObjectName(QStringLiteral("openConsole"));
    m_console->setToolTip(tr("Open the console in your browser"));
    m_layout->addWidget(m_console, 0, Qt::AlignVCenter);
    connect(m_console, &QAbstractButton::clicked, this, &PanelHeader::openConsole);

    // Comes last because it touches the widgets made above and gives them their first texts and
    // visibility.
    refresh();
}

void PanelHeader::refresh()
{
    // While the store cannot be read, the Member and address last seen stand for the device it
    // may still hold.
    const bool device = m_model.device() || m_model.keychainLocked();
    const auto& member = m_model.member();
    // A Member alone is not enough: with no device and a readable store, a Member the model still
    // holds is not shown and the header says "Not signed in".
    const bool showsMember = device && member;
    if (showsMember) {
        m_avatar->setInitials(member->initials());
        // Stays empty when the Member has no picture or its URL does not parse strictly; passing
        // that on replaces the picture of an earlier Member.
        std::optional<QUrl> picture;
        if (member->picture) {
            const QUrl url(fromUtf8(*member->picture), QUrl::StrictMode);
            if (url.isValid())
                picture = url;
        }
        m_avatar->setPicture(picture);
        m_name->setText(fromUtf8(member->name));
        m_email->setText(fromUtf8(member->email));
        m_identity->setAccessibleName(m_name->text() + QStringLiteral(", ") + m_email->text());
    } else {
        // Two cases end here: a device whose Member is not known yet gets "…" and "Signed in", and
        // no device gets "?" and "Not signed in".
        m_avatar->setInitials(device ? QStringLiteral("…") : QStringLiteral("?"));
        m_avatar->setPicture(std::nullopt);
        m_title->setText(device ? tr("Signed in") : tr("Not signed in"));
        m_subtitle->setText(device ? tr("Connect to see who") : tr("This Mac is not on a Network"));
        m_identity->setAccessibleName(m_title->text() + QStringLiteral(", ") + m_subtitle->text());
    }
    // Both pairs sit in the same column, and hidden widgets take no room there, so exactly one
    // pair must be visible.
    m_name->setVisible(showsMember);
    m_email->setVisible(showsMember);
    m_title->setVisible(!showsMember);
    m_subtitle->setVisible(!showsMember);

    // The engine's own address for this device wins over the model's. With neither, or without a
    // device, showChip() gets null and removes the chip. The pointer leads to this local value and
    // holds only for the call.
    std::optional<QString> chipAddress;
    const auto& engine = m_model.engine();
    if (engine && engine->thisDevice)
        chipAddress = fromUtf8(engine->thisDevice->address);
    else if (m_model.address())
        chipAddress = *m_model.address();
    showChip(device && chipAddress ? &*chipAddress : nullptr);

    const auto indicator = TunnelIndicator::of(m_tunnel.status(), m_model.previewConnected());
    // Setting a dot's colour repaints it; an update that changes nothing must paint nothing.
    if (m_dot->color().light() != indicator.statusColor.light())
        m_dot->setColor(indicator.statusColor);
    m_dot->setHollow(indicator.hollow);
    m_statusText->setWholeText(indicator.statusText);
    m_status->setAccessibleName(indicator.statusText);
    m_switch->setChecked(indicator.switchOn);
    // Connecting needs the device itself.
    m_status->setVisible(m_model.device().has_value());
    // With the store locked and no device loaded, the identity and the chip can still show while
    // the status and this switch are hidden.
    m_switch->setVisible(m_model.device().has_value());
}

QString PanelHeader::spokenSummary() const
{
    const QString identity = m_identity->accessibleName();
    // Visibility is asked relative to the header, so the tunnel's state is still included while
    // the whole panel is closed.
    if (!m_status->isVisibleTo(this))
        return identity;
    return identity + QStringLiteral(", ") + m_status->accessibleName();
}

QList<QWidget*> PanelHeader::tabStops() const
{
    // The chip comes and goes with the address, so a list taken before a refresh() may hold a
    // deleted widget; ask again afterwards.
    QList<QWidget*> stops;
    if (m_chip)
        stops.append(m_chip.data());
    stops.append({m_switch, m_console});
    return stops;
}

void PanelHeader::showChip(const QString* address)
{
    if (!address) {
        // Deleting the widget takes it out of the layout and sets the QPointer to null, so
        // tabStops() skips it and the next address makes a new one. With no chip this does
        // nothing.
        delete m_chip;
        return;
    }
    // A chip that appears anew starts without its "Copied" feedback.
    if (!m_chip) {
        m_chip = new AddressChip(m_model.pasteboard(), this);
        m_chip->setObjectName(QStringLiteral("addressChip"));
        m_layout->insertWidget(chipIndex, m_chip, 0, Qt::AlignVCenter);
    }
    if (m_chip->address() != *address)
        m_chip->setAddress(*address);
}

void PanelHeader::openConsole()
{
    m_model.urlOpener().open(panelPage(m_model.panelURL(), QStringLiteral("app")));
}

} // namespace tarvelock
