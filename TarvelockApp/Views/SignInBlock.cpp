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

    auto* text = new TextLabel(tr("Your Devices reach each other directly, and only their traffic "
                                  "takes the lane. The rest of your internet stays as it is."),
                               textFont(13, QFont::Normal), Colors::muted, this);
    text->setObjectName(QStringLiteral("signInText"));
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* signIn = new PillButton(tr("Sign in…"), PillStyle::Kind::primary, this);
    signIn->setObjectName(QStringLiteral("signIn"));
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
    auto& analytics = m_model.analytics();
    m_usageNote->setVisible(analytics.isConfigured() && analytics.shareUsage());
}

} // namespace tarvelock
