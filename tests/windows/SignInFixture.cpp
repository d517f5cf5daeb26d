/*
 * Gives the model a pair of callbacks, one that creates the window on first use and presents it
 * and one that hides it, and lets tests read the block the view shows now.
 */
#include "tests/windows/SignInFixture.h"

#include "TarvelockApp/Views/SignInView.h"

#include <QAbstractButton>
#include <QLabel>

namespace tarvelock::test {

void SignInFixture::SetUp()
{
    ModelFixture::SetUp();
    model->setSignInWindowOperations(
        [this] {
            if (!window)
                window = std::make_unique<SignInWindow>(*model);
            ++presents;
            window->present();
        },
        [this] {
            if (window)
                window->hide();
        });
}

void SignInFixture::TearDown()
{
    // The window was built on *model, so it goes before the base fixture is torn down.
    window.reset();
    ModelFixture::TearDown();
}

void SignInFixture::showCode(const QString& verificationURL)
{
    time.budget = 0;
    panel->start = FakePanel::json(
        FakePanel::signInStart(QStringLiteral("device-code-1"), 5, std::nullopt, verificationURL));
    model->beginSignIn();
    ASSERT_TRUE(waitUntil([&] { return model->signIn().kind() == SignIn::Case::showingCode; }));
}

QStringList SignInFixture::texts() const
{
    // isVisibleTo() asks about visibility within the block, so this also works while the window
    // itself was never shown.
    QStringList found;
    for (const auto* label : view().block()->findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->isVisibleTo(view().block()))
            found.append(label->text());
    return found;
}

QStringList SignInFixture::buttons() const
{
    QStringList found;
    for (const auto* button : view().block()->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(view().block()))
            found.append(button->text());
    return found;
}

QAbstractButton* SignInFixture::button(const QString& label) const
{
    // Unlike buttons(), this matches hidden buttons too, and the first match wins when two share a
    // label.
    for (auto* button : view().block()->findChildren<QAbstractButton*>())
        if (button->text() == label)
            return button;
    return nullptr;
}

} // namespace tarvelock::test
