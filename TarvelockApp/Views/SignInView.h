#pragma once

#include "TarvelockApp/Model/SignIn.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace tarvelock {

class AppModel;
class AtmosphericStage;
class TextLabel;

// The sign-in window's content: a card over the atmospheric stage with the product name and
// the block for the model's sign-in state (progress, the user code, or why it failed).
class SignInView : public QWidget {
    Q_OBJECT

public:
    static constexpr int fixedWidth = 520;

    SignInView(AppModel& model, QWidget* parent = nullptr);

    // "Code " and the code's characters, each separated from the next by one space, so that a
    // screen reader spells the code out.
    static QString spokenCode(const QString& code);
    // The host of the verification URL, or the whole text when it has none.
    static QString approvalPlace(const QString& verificationURL);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The block of the state shown now.
    QWidget* block() const { return m_block; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showState();
    QWidget* progressBlock(const QString& text);
    QWidget* codeBlock(const SignInStart& start);
    QWidget* failedBlock(const QString& message);
    // The verification address as text to copy, shown in place of the claim that a page opened
    // when no browser could be opened for it.
    QWidget* pageAddress(const QString& verificationURL);
    void showPageNotOpened();
    // The block's row of buttons: `primary`, when there is one, as the default, then Cancel.
    void addButtons(QVBoxLayout* stack, QAbstractButton* primary);
    QWidget* cancelButton();
    // Return presses `button` while it is in this window.
    void makeDefault(QAbstractButton* button);

    AppModel& m_model;
    AtmosphericStage* m_stage;
    QVBoxLayout* m_card;
    QWidget* m_block = nullptr;
    // Of the code block: the instruction above the code and the address shown when no page
    // opened.
    QPointer<TextLabel> m_instruction;
    QPointer<QWidget> m_pageAddress;
    std::optional<SignIn> m_shown;
};

} // namespace tarvelock
