/*
 * Builds the HTML for the steps of approving a device: asking for the code, showing the device for
 * a decision, and reporting the result or why no decision is possible. The functions hold no
 * state; they fill templates from the entry they are given, and HtmlPage::render wraps the result
 * into a page. Text that comes from a device or a user goes through HtmlPage::escape first, and
 * the forms lead back to the same path.
 */
#include "tools/devpanel/ApprovalPage.h"

#include "tools/devpanel/HtmlPage.h"

namespace tarvelock::devpanel {

QString ApprovalPage::enterCode()
{
    // The form uses GET, so the typed code comes back in the query under user_code, the same place
    // where a verification link carries it.
    return HtmlPage::render(
        QStringLiteral("Sign in a device"),
        QStringLiteral("<p>Enter the code that your device shows.</p>"
                       "<form method=\"get\" action=\"%1\">"
                       "<input name=\"user_code\" autocomplete=\"off\" placeholder=\"WDJB-MJHT\">"
                       " <button type=\"submit\">Continue</button></form>")
            .arg(QLatin1String(path)));
}

QString ApprovalPage::confirm(const SignInBook::Entry& entry)
{
    const SignInBook::Device& device = entry.device;
    QString body;
    body += QStringLiteral("<p>Check that your device shows this code:</p><p class=\"code\">%1</p>")
                .arg(HtmlPage::escape(entry.userCode));
    // The three values go into one arg() call, which fills the markers in a single pass. With
    // chained calls, a device name containing "%2" would be taken for a marker and replaced by the
    // system name.
    body += QStringLiteral("<dl><dt>Device</dt><dd>%1</dd><dt>System</dt><dd>%2</dd>"
                           "<dt>App version</dt><dd>%3</dd></dl>")
                .arg(HtmlPage::escape(device.name), HtmlPage::escape(device.os),
                     HtmlPage::escape(device.appVersion));
    // The hidden field carries the code into the post, since the server reads it from the body. A
    // browser sends the name and value of the pressed button only, so decision arrives as either
    // approve or deny.
    body += QStringLiteral("<form method=\"post\" action=\"%1\">"
                           "<input type=\"hidden\" name=\"user_code\" value=\"%2\">"
                           "<button type=\"submit\" name=\"decision\" value=\"approve\">Approve</button>"
                           "<button type=\"submit\" name=\"decision\" value=\"deny\">Deny</button></form>")
                .arg(QLatin1String(path), HtmlPage::escape(entry.userCode));
    return HtmlPage::render(QStringLiteral("Add this device to your Network?"), body);
}

// The code is echoed as the user typed it, hence the escape.
QString ApprovalPage::unknownCode(const QString& userCode)
{
    return HtmlPage::render(
        QStringLiteral("Unknown code"),
        QStringLiteral("<p>No sign-in is waiting for the code <span class=\"code\">%1</span>.</p>"
                       "<p><a href=\"%2\">Enter another code</a></p>")
            .arg(HtmlPage::escape(userCode), QLatin1String(path)));
}

QString ApprovalPage::alreadyDecided(const SignInBook::Entry& entry)
{
    QString what;
    // There is no default branch, so a compiler that warns about unhandled enum values points here
    // when a state is added. A collected sign-in gets the approved text, because the user's
    // decision was the same.
    switch (entry.state) {
    case SignInBook::State::approved:
    case SignInBook::State::collected:
        what = QStringLiteral("This sign-in has already been approved.");
        break;
    case SignInBook::State::denied:
        what = QStringLiteral("This sign-in has been denied.");
        break;
    case SignInBook::State::expired:
        what = QStringLiteral("This sign-in has expired. Start a new one on your device.");
        break;
    case SignInBook::State::pending:
        what = QStringLiteral("This sign-in is still waiting for a decision.");
        break;
    }
    return HtmlPage::render(QStringLiteral("Sign-in closed"),
                            QStringLiteral("<p>%1</p><p class=\"code\">%2</p>")
                                .arg(HtmlPage::escape(what), HtmlPage::escape(entry.userCode)));
}

QString ApprovalPage::decided(SignInBook::Decision decision)
{
    if (decision == SignInBook::Decision::approve)
        return HtmlPage::render(
            QStringLiteral("Device approved"),
            QStringLiteral("<p>You can close this window and return to your device.</p>"));
    return HtmlPage::render(QStringLiteral("Device denied"),
                            QStringLiteral("<p>The device will not join your Network.</p>"));
}

} // namespace tarvelock::devpanel
