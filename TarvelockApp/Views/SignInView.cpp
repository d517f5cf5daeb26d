/*
 * Shows one block at a time inside a card that stays for the life of the view. The model's changed
 * signal runs showState(), which compares the sign-in state with the copy in m_shown and, when
 * they differ, builds a new block and retires the old one. The buttons do not switch blocks
 * themselves: they call the model, and the view follows its state. Whether the browser opened is
 * tracked apart from that state, and showPageNotOpened() alters the current code block in place.
 */
#include "TarvelockApp/Views/SignInView.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Style/AtmosphericStage.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/HiddenFromAccessibility.h"
#include "TarvelockApp/Style/PaperShadow.h"
#include "TarvelockApp/Style/PillStyle.h"
#include "TarvelockApp/Views/Card.h"
#include "TarvelockApp/Views/CodeCopy.h"
#include "TarvelockApp/Views/ErrorLine.h"
#include "TarvelockApp/Views/Mirror.h"
#include "TarvelockApp/Views/Spinner.h"
#include "TarvelockApp/Views/TextLabel.h"
#include "TarvelockApp/Views/WashBox.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace tarvelock {

namespace {

// The stack of a state's block, named so that tests find the block shown.
QVBoxLayout* blockStack(QWidget* block, const QString& name, int spacing)
{
    block->setObjectName(name);
    auto* stack = new QVBoxLayout(block);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    return stack;
}

// A row of a spinner and a muted text, with room below it.
QWidget* waitingRow(const QString& text, qreal size)
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(8);
    auto* spinner = new Spinner;
    // The text beside it says what is awaited.
    hideFromAccessibility(*spinner);
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    auto* label = new TextLabel(text, textFont(size, QFont::Normal), Colors::muted);
    label->setWordWrap(true);
    row->addWidget(label, 1, Qt::AlignVCenter);
    return holder;
}

} // namespace

SignInView::SignInView(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_stage(new AtmosphericStage(this))
{
    setFixedWidth(fixedWidth);

    auto* card = new Card;
    m_card = card->content();
    m_card->setContentsMargins(28, 28, 28, 28);
    m_card->setSpacing(16);
    // The product's name reads left to right but stands where the card's lines start.
    auto* product = new TextLabel(QStringLiteral("Tarvelock"), displayFont(22), Colors::ink);
    product->setAlignment(Qt::Alignment(Mirror::alignment(Qt::AlignLeft | Qt::AlignVCenter)));
    m_card->addWidget(product);

    auto* shadow = new PaperShadow(card);
    auto* root = new QVBoxLayout(this);
    // The shadow's wrapper keeps room around the card for the shadows; the card itself sits 40
    // points in from the sides and 56 from the top and bottom.
    const QMargins room = PaperShadow::shadowMargins();
    // With a shadow margin of 24, for example, the layout margin at the left is 16, and 16 + 24
    // puts the card at 40.
    root->setContentsMargins(40 - room.left(), 56 - room.top(), 40 - room.right(), 56 - room.bottom());
    root->addWidget(shadow, 0, Qt::AlignTop);

    connect(&m_model, &AppModel::changed, this, &SignInView::showState);
    // m_shown is still empty here, which equals no state, so this first call always builds a
    // block.
    showState();
}

QSize SignInView::sizeHint() const
{
    // The width is fixed, so the height is the one the wrapping texts need at that width.
    const QLayout* stack = layout();
    return {fixedWidth,
            stack->hasHeightForWidth() ? stack->heightForWidth(fixedWidth) : stack->sizeHint().height()};
}

void SignInView::resizeEvent(QResizeEvent* event)
{
    // The stage is in no layout, so it is fitted to the view by hand and kept beneath the card.
    m_stage->setGeometry(rect());
    m_stage->lower();
    QWidget::resizeEvent(event);
}

QString SignInView::spokenCode(const QString& code)
{
    QStringList characters;
    for (const QChar character : code)
        characters.append(QString(character));
    return tr("Code %1").arg(characters.join(QLatin1Char(' ')));
}

QString SignInView::approvalPlace(const QString& verificationURL)
{
    // Strict parsing rejects a malformed URL instead of repairing it, and host() leaves out the
    // scheme, port and path, so the waiting line stays short.
    const QUrl url(verificationURL, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty())
        return url.host();
    return verificationURL;
}

void SignInView::showState()
{
    const SignIn& state = m_model.signIn();
    // An unchanged state keeps its block, so that the copy button's feedback survives the
    // model's other changes.
    if (m_shown == state) {
        // The page can fail to open while the same code stays on show, so this is checked even
        // when the state is unchanged.
        if (state.kind() == SignIn::Case::showingCode && !m_model.signInPageOpened())
            showPageNotOpened();
        return;
    }
    m_shown = state;

    QWidget* block = nullptr;
    switch (state.kind()) {
    case SignIn::Case::idle:
    case SignIn::Case::starting:
        block = progressBlock(tr("Asking for a code…"));
        break;
    case SignIn::Case::connecting:
        block = progressBlock(tr("Approved. Connecting this Mac…"));
        break;
    case SignIn::Case::showingCode:
        block = codeBlock(*state.start());
        break;
    case SignIn::Case::failed:
        block = failedBlock(state.message());
        break;
    }
    if (m_block) {
        m_card->removeWidget(m_block);
        // This may run inside a click of a button in the old block, so deletion waits for the
        // event loop. Hiding comes at once, because two visible blocks would both claim Return and
        // Escape, and Qt reports such a clash as ambiguous instead of activating either shortcut.
        m_block->hide();
        m_block->deleteLater();
    }
    m_block = block;
    // Added to the card first: show() on a widget without a parent would open it as a window of
    // its own.
    m_card->addWidget(m_block);
    // A widget added to a shown parent would otherwise appear only at the next turn of the event
    // loop, and its keyboard shortcuts with it.
    m_block->show();
}

QWidget* SignInView::progressBlock(const QString& text)
{
    auto* block = new QWidget;
    auto* stack = blockStack(block, QStringLiteral("progress"), 8);
    stack->addWidget(waitingRow(text, 14));
    addButtons(stack, nullptr);
    return block;
}

QWidget* SignInView::codeBlock(const SignInStart& start)
{
    auto* block = new QWidget;
    auto* stack = blockStack(block, QStringLiteral("code"), 16);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    auto* title = new TextLabel(tr("Sign in this Mac"), displayFont(26), Colors::ink);
    title->setWordWrap(true);
    heading->addWidget(title);
    auto* instruction = new TextLabel(tr("On the page that opened, sign in and type this code."),
                                      textFont(14, QFont::Normal), Colors::muted);
    instruction->setObjectName(QStringLiteral("instruction"));
    instruction->setWordWrap(true);
    heading->addWidget(instruction);
    stack->addLayout(heading);
    m_instruction = instruction;

    auto* box = new WashBox;
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(18, 14, 18, 14);
    QFont codeFont = monospacedFont(38, QFont::Medium);
    codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    auto* code = new TextLabel(start.userCode, codeFont, Colors::ink);
    code->setObjectName(QStringLiteral("userCode"));
    // A code reads left to right in every language.
    code->setLayoutDirection(Qt::LeftToRight);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    code->setCursor(Qt::IBeamCursor);
    code->setAccessibleName(spokenCode(start.userCode));
    boxRow->addWidget(code, 0, Qt::AlignVCenter);
    boxRow->addStretch();
    boxRow->addWidget(new CodeCopy(m_model.pasteboard(), start.userCode), 0, Qt::AlignVCenter);
    stack->addWidget(box);
    // Made after the code's own copy button, shown above the code.
    m_pageAddress = pageAddress(start.verificationURL);
    // Hidden explicitly, so that showing the block does not reveal it; showPageNotOpened() also
    // relies on this flag to tell whether the switch was made.
    m_pageAddress->hide();
    // The heading is item 0 and the box item 1, so the address goes in at 1 and moves the box to
    // 2.
    stack->insertWidget(stack->indexOf(box), m_pageAddress);

    auto* waiting =
        waitingRow(tr("Waiting for approval at %1").arg(approvalPlace(start.verificationURL)), 12);
    waiting->setObjectName(QStringLiteral("waiting"));
    stack->addWidget(waiting);

    auto* open = new PillButton(tr("Open the sign-in page"), PillStyle::Kind::primary);
    // Copied because `start` is only a reference, while the click handler lives as long as the
    // button.
    const QString verificationURL = start.verificationURL;
    connect(open, &QAbstractButton::clicked, this, [this, verificationURL] {
        const QUrl url(verificationURL, QUrl::StrictMode);
        // The opener may answer after the view is gone; the guarded pointer is then null and the
        // answer is dropped.
        const QPointer<SignInView> view(this);
        const auto settled = [view](bool opened) {
            if (!opened && view)
                view->showPageNotOpened();
        };
        // A refusal can come back as false at once or later through `settled`; if both happen, the
        // second call finds the address shown and returns.
        if (!url.isValid() || !m_model.urlOpener().open(url, settled))
            showPageNotOpened();
    });
    addButtons(stack, open);
    // Comes after both widgets are in place, as showPageNotOpened() returns early without them.
    if (!m_model.signInPageOpened())
        showPageNotOpened();
    return block;
}

QWidget* SignInView::pageAddress(const QString& verificationURL)
{
    auto* box = new WashBox;
    box->setObjectName(QStringLiteral("pageAddress"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(8);
    auto* address = new TextLabel(verificationURL, monospacedFont(12), Colors::ink);
    address->setObjectName(QStringLiteral("pageAddressText"));
    address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    address->setCursor(Qt::IBeamCursor);
    address->setWordWrap(true);
    row->addWidget(address, 1, Qt::AlignVCenter);
    auto* copy = new CodeCopy(m_model.pasteboard(), verificationURL);
    copy->setObjectName(QStringLiteral("pageAddressCopy"));
    row->addWidget(copy, 0, Qt::AlignVCenter);
    return box;
}

void SignInView::showPageNotOpened()
{
    // Both pointers are null before the first code block and after its deletion, when a late
    // answer can still arrive. isVisibleTo() asks whether the address is shown within the view,
    // even while the window itself is hidden.
    if (!m_instruction || !m_pageAddress || m_pageAddress->isVisibleTo(this))
        return;
    m_instruction->setText(
        tr("No browser could be opened here. Open this address on any device, sign in and type this code."));
    m_pageAddress->show();
    // The address makes the view taller, so the layout around it has to ask for sizeHint() again.
    updateGeometry();
}

QWidget* SignInView::failedBlock(const QString& message)
{
    auto* block = new QWidget;
    auto* stack = blockStack(block, QStringLiteral("failed"), 16);
    stack->addWidget(new ErrorLine(message));
    auto* again = new PillButton(tr("Get a new code"), PillStyle::Kind::primary);
    connect(again, &QAbstractButton::clicked, this, [this] { m_model.beginSignIn(); });
    addButtons(stack, again);
    return block;
}

void SignInView::addButtons(QVBoxLayout* stack, QAbstractButton* primary)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    stack->addLayout(row);
    // With no primary button, as in the progress block, Return and Enter are bound to nothing and
    // Cancel stands alone.
    if (primary) {
        makeDefault(primary);
        row->addWidget(primary);
    }
    row->addWidget(cancelButton());
    row->addStretch();
}

QWidget* SignInView::cancelButton()
{
    auto* cancel = new PillButton(tr("Cancel"), PillStyle::Kind::secondary);
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        m_model.cancelSignIn();
        m_model.closeSignInWindow();
    });
    // Owned by the button, so Escape stops working when its block is hidden or deleted. click()
    // takes the same path as the mouse.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), cancel);
    connect(escape, &QShortcut::activated, cancel, &QAbstractButton::click);
    return cancel;
}

void SignInView::makeDefault(QAbstractButton* button)
{
    // Qt tells the main Return key from the keypad's Enter. The bindings are made by hand because
    // Qt's own default button works only in a QDialog.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), button);
        connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    }
}

} // namespace tarvelock
