#include "TarvelockApp/Views/SettingsView.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/PillStyle.h"
#include "TarvelockApp/Style/StyleAppearance.h"
#include "TarvelockApp/Views/Card.h"
#include "TarvelockApp/Views/LicenceLayout.h"
#include "TarvelockApp/Views/LinkButton.h"
#include "TarvelockApp/Views/PanelPage.h"
#include "TarvelockApp/Views/Rule.h"
#include "TarvelockApp/Views/SettingRow.h"
#include "TarvelockApp/Views/TextLabel.h"
#include "TarvelockApp/Views/ThinScrollBar.h"
#include "TarvelockApp/Views/Toggle.h"
#include "TarvelockApp/Views/WashBox.h"

#include "TarvelockKit/Panel/PanelDefaults.h"
#include "TarvelockKit/Usage/Analytics.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tarvelock {

namespace {

const char* const incomingOn =
    QT_TRANSLATE_NOOP("tarvelock::SettingsView", "Off: other Devices cannot open connections to this Mac.");
const char* const incomingOff = QT_TRANSLATE_NOOP("tarvelock::SettingsView", "Connect to change this.");
const char* const usageOn = QT_TRANSLATE_NOOP(
    "tarvelock::SettingsView", "Only that the app opened, signed in, connected or disconnected, with the "
                               "app and macOS version. Never names, addresses or traffic.");
const char* const usageOff =
    QT_TRANSLATE_NOOP("tarvelock::SettingsView", "This build sends no usage statistics.");

// Red, green and blue are written as 0 to 255 and alpha as a fraction from 0 to 1, so opaque red
// becomes "rgba(255, 0, 0, 1)".
QString cssColor(QColor color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF());
}

// The field's colours come from the palette, so they are set anew when the appearance switches.
void styleField(QLineEdit& field)
{
    QColor border = Colors::ink.current();
    border.setAlphaF(0.2);
    // Focused, the border becomes the accent ring, one point wider and as much less padding, so
    // that the text does not move.
    field.setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                       " border-radius: 6px; padding: 4px 6px; }"
                                       "QLineEdit:focus { border: 2px solid %4; padding: 3px 5px; }")
                            .arg(cssColor(Colors::paper.current()), cssColor(Colors::ink.current()),
                                 cssColor(border), cssColor(Colors::accent.current())));
}

// The licences in the muted ink straight on the box's wash. The text colour is part of the sheet,
// which is set anew at every switch of the appearance: a palette colour set beside a style sheet
// did not survive the sheet's renewal.
void styleLicences(QPlainTextEdit& text)
{
    // The focus ring is the box's edge in the accent; unfocused, the same edge is clear, so the
    // text stays where it is.
    text.setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: %1;"
                                      " border: 2px solid transparent; border-radius: 14px; }"
                                      "QPlainTextEdit:focus { border-color: %2; }")
                           .arg(cssColor(Colors::muted.current()), cssColor(Colors::accent.current())));
}

} // namespace

SettingsView::SettingsView(AppModel& model, bool debug, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_share(model.analytics().shareUsage())
    , m_atLogin(model.loginItems().isEnabled())
{
    setFixedWidth(fixedWidth);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(28, 28, 28, 28);
    root->setSpacing(20);
    root->addWidget(new TextLabel(tr("Settings"), displayFont(26), Colors::ink));

    m_incoming = new SettingRow(
        tr("Allow incoming connections"), std::nullopt,
        [this] { return m_model.engine() && m_model.engine()->allowIncoming; },
        [this](bool allow) {
            TaskHandle::start(
                [&model = m_model, allow](CancelToken) { return model.setAllowIncoming(allow); });
        });
    m_login = new SettingRow(
        tr("Open Tarvelock at login"), std::nullopt, [this] { return m_atLogin; },
        [this](bool on) {
            auto& items = m_model.loginItems();
            try {
                if (on)
                    items.registerApp();
                else
                    items.unregisterApp();
            } catch (...) {
                // A refusal shows no message; the switch shows what the service reports.
            }
            m_atLogin = items.isEnabled();
        });
    Analytics& analytics = m_model.analytics();
    m_usage = new SettingRow(
        tr("Share anonymous usage statistics"), tr(analytics.isConfigured() ? usageOn : usageOff),
        [this, &analytics] { return m_share && analytics.isConfigured(); },
        [this, &analytics](bool share) {
            m_share = share;
            analytics.setShareUsage(share);
        });
    m_usage->setEnabled(analytics.isConfigured());

    // The switches' focus rings reach into the card's padding, so that their tracks end at it.
    auto* rows = new Card;
    rows->content()->setContentsMargins(Card::sidePadding, 0, Card::sidePadding - Toggle::focusRoom, 0);
    const auto addRule = [rows] {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, Toggle::focusRoom, 0);
        line->addWidget(new Rule);
        rows->content()->addLayout(line);
    };
    rows->content()->addWidget(m_incoming);
    addRule();
    rows->content()->addWidget(m_login);
    addRule();
    rows->content()->addWidget(m_usage);
    root->addWidget(rows);

    if (debug)
        root->addWidget(debugCard());
    root->addWidget(footer());
    root->addWidget(licences());

    connect(&m_model, &AppModel::changed, this, &SettingsView::followModel);
    followModel();
}

const QUrl& SettingsView::contactURL()
{
    // Parsed once, at the first call. In strict mode a malformed address gives an invalid URL
    // instead of a corrected one.
    static const QUrl url(QStringLiteral(TARVELOCK_CONTACT_URL), QUrl::StrictMode);
    return url;
}

QString SettingsView::trimmedSpacesAndTabs(const QString& text)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    // For two spaces, "ab" and one space, begin stops at 2 and end at 4, which leaves "ab". In a
    // text of blanks only, begin runs up to end, the second loop does nothing and the result is
    // empty. A line break is not blank, so spaces in front of a final one stay.
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

void SettingsView::followModel()
{
    const bool connected = m_model.isConnected();
    m_incoming->setEnabled(connected);
    m_incoming->setDetail(tr(connected ? incomingOn : incomingOff));
    m_incoming->refresh();
}

QWidget* SettingsView::debugCard()
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("debugCard"));
    card->content()->setContentsMargins(Card::sidePadding, 12, Card::sidePadding, 12);
    card->content()->setSpacing(8);
    card->content()->addWidget(
        new TextLabel(tr("Panel URL (debug)"), textFont(13, QFont::Medium), Colors::ink));

    const QString defaultURL = PanelDefaults::defaultURL().toString();
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_panel = new QLineEdit(m_model.storedPanelURL().value_or(QString()));
    m_panel->setFont(monospacedFont(12));
    m_panel->setLayoutDirection(Qt::LeftToRight);
    m_panel->setPlaceholderText(defaultURL);
    m_panel->setAccessibleName(tr("Panel URL"));
    styleField(*m_panel);
    connect(&StyleAppearance::shared(), &StyleAppearance::changed, m_panel,
            [field = m_panel] { styleField(*field); });
    row->addWidget(m_panel, 1);
    auto* save = new PillButton(tr("Save"), PillStyle::Kind::secondary);
    connect(save, &QAbstractButton::clicked, this, &SettingsView::savePanelURL);
    row->addWidget(save);
    card->content()->addLayout(row);

    auto* note = new TextLabel(tr("Takes effect at the next sign-in. Empty: %1.").arg(defaultURL),
                               textFont(11, QFont::Normal), Colors::muted);
    note->setWordWrap(true);
    card->content()->addWidget(note);
    return card;
}

void SettingsView::savePanelURL()
{
    const QString text = trimmedSpacesAndTabs(m_panel->text());
    // An empty or blank field clears the stored URL instead of storing an empty string, so the
    // field goes back to the placeholder the next time the view is built.
    m_model.setStoredPanelURL(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

QWidget* SettingsView::footer()
{
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    UrlOpener& opener = m_model.urlOpener();
    const QUrl panel = m_model.panelURL();
    row->addWidget(new LinkButton(tr("Privacy"), panelPage(panel, QStringLiteral("privacy")), opener));
    row->addWidget(new LinkButton(tr("Terms"), panelPage(panel, QStringLiteral("terms")), opener));
    row->addWidget(new LinkButton(tr("Email"), contactURL(), opener));
    row->addStretch();
    auto* version = new TextLabel(tr("Version %1").arg(m_model.bundleVersion()), textFont(13, QFont::Medium),
                                  Colors::muted);
    version->setObjectName(QStringLiteral("version"));
    row->addWidget(version);
    return footer;
}

QWidget* SettingsView::licences()
{
    auto* block = new QWidget;
    auto* stack = new QVBoxLayout(block);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new TextLabel(tr("Licences"), textFont(12, QFont::Medium), Colors::ink));

    auto* box = new WashBox;
    box->setFixedHeight(160);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    // The lines wrap to the box's width, at a word where there is one and anywhere in a word wider
    // than the box (the rules between the licences), so the area only ever scrolls down.
    auto* text = new QPlainTextEdit;
    text->setAccessibleName(tr("Licences"));
    text->setObjectName(QStringLiteral("licenceText"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFrameShape(QFrame::NoFrame);
    text->setFont(monospacedFont(10));
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->document()->setDocumentMargin(12);
    // A rule is as wide as the text may be in the box beside the scroll bar.
    const qreal room =
        fixedWidth - 2 * 28 - 2 * 2 - 2 * text->document()->documentMargin() - thinScrollBarWidth;
    const int columns = int(room / QFontMetricsF(text->font()).horizontalAdvance(QLatin1Char('='))) - 1;
    text->setPlainText(LicenceLayout::reflow(m_model.licenseText(), columns));
    text->viewport()->setAutoFillBackground(false);
    styleLicences(*text);
    connect(&StyleAppearance::shared(), &StyleAppearance::changed, text, [text] { styleLicences(*text); });
    useThinScrollBar(*text->verticalScrollBar());
    boxLayout->addWidget(text);
    stack->addWidget(box);
    return block;
}

QSize SettingsView::sizeHint() const
{
    // The width is fixed, so the height is the one the wrapping texts need at that width.
    const QLayout* stack = layout();
    // The layout's plain size hint does not take this width into account, so wrapped details and
    // notes could get too little or too much height.
    return {fixedWidth,
            stack->hasHeightForWidth() ? stack->heightForWidth(fixedWidth) : stack->sizeHint().height()};
}

void SettingsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is looked up at each paint, so a repaint after a switch of appearance needs no
    // stored colour to be renewed.
    painter.fillRect(rect(), Colors::paper.current());
}

} // namespace tarvelock
