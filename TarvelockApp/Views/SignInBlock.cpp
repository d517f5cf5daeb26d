/*
 * Builds all of the block's widgets once, then switches between its two faces by visibility alone:
 * refresh() reads the model and shows either the locked line or the title, text and button. It
 * runs at the end of construction, and nothing here connects to the model's changes, so the owner
 * has to call it after each change that matters. A click goes straight to the model's
 * beginSignIn().
 */
#include "TarvelockApp/Views/SignInBlock.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/PillStyle.h"
#include "TarvelockApp/Views/TextLabel.h"

#include "TarvelockKit/Usage/Analytics.h"

#include <QBoxLayout>

namespace tarvelock {

SignInBlock::SignInBlock(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_usageNote(
          new TextLabel(tr("Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings."),
                        textFont(11, QFont::Normal), Colors::muted, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);

    auto* title = new TextLabel(tr("Sign this Mac in to your Network"), displayFont(20), Colors::ink, this);
    title->setObjectName(QStringLiteral("signInTitle"));
    title->setWordWrap(true);
    layout->addWidget(title);
    m_title = title;

    m_locked = new TextLabel(tr("The keychain is locked. Tarvelock goes on by itself once it is unlocked."),
                             textFont(13, QFont::Normal), Colors::ink, this);
    m_locked->setObjectName(QStringLiteral("keychainLocked"));
    m_locked->setWordWrap(true);
    layout->addWidget(m_locked);

    auto* text = new TextLabel(tr("Your Devices reach each other directly, and only their traffic "
                                  "takes the lane. The rest of your internet stays as it is."),
                               textFont(13, QFont::Normal), Colors::muted, this);
    text->setObjectName(QStringLiteral("signInText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    m_text = text;

    auto* signIn = new PillButton(tr("Sign in…"), PillStyle::Kind::primary, this);
    signIn->setObjectName(QStringLiteral("signIn"));
    // Set after the text, because QAbstractButton::setText() replaces the shortcut with the text's
    // mnemonic, or clears it when there is none.
    signIn->setShortcut(QKeySequence(Qt::Key_Return));
    layout->addWidget(signIn, 0, Qt::AlignLeft);
    connect(signIn, &QAbstractButton::clicked, this, [this] { m_model.beginSignIn(); });
    m_signIn = signIn;

    m_usageNote->setObjectName(QStringLiteral("usageNote"));
    m_usageNote->setWordWrap(true);
    layout->addWidget(m_usageNote);
    refresh();
}

void SignInBlock::refresh()
{
    // While the store cannot be read there is nothing to sign in: a sign-in would replace the
    // record it may hold.
    const bool locked = m_model.keychainLocked();
    m_locked->setVisible(locked);
    m_title->setVisible(!locked);
    m_text->setVisible(!locked);
    // Hiding the button also silences its Return shortcut, as Qt does not deliver shortcuts to
    // hidden widgets.
    m_signIn->setVisible(!locked);
    auto& analytics = m_model.analytics();
    // The note needs all three: with the keychain readable and a configured build, switching
    // sharing off in Settings hides it at the next refresh().
    m_usageNote->setVisible(!locked && analytics.isConfigured() && analytics.shareUsage());
}

} // namespace tarvelock
