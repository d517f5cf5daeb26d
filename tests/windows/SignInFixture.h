#pragma once

#include "tests/model/ModelFixture.h"

#include "TarvelockApp/Views/SignInWindow.h"

#include <QStringList>

#include <memory>

class QAbstractButton;

namespace tarvelock::test {

// The model over fakes with the sign-in window wired in as the shell wires it: created on the
// first opening, presented at every one, hidden by the close operation.
class SignInFixture : public ModelFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a sign-in and waits until the model shows the code, with the poller held.
    void showCode(const QString& verificationURL = QStringLiteral("https://panel.test/verify?c=1"));
    SignInView& view() const { return window->view(); }
    // What the current state block shows: its shown texts and its shown buttons' labels, top to
    // bottom.
    QStringList texts() const;
    QStringList buttons() const;
    QAbstractButton* button(const QString& label) const;

    std::unique_ptr<SignInWindow> window;
    int presents = 0;
};

} // namespace tarvelock::test
