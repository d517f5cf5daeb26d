#pragma once

#include "tools/devpanel/SignInBook.h"

#include <QString>

namespace tarvelock::devpanel {

// The pages a user sees at the verification URL: enter a code, approve or deny the device
// that shows it, and the result. Approve and Deny are plain form posts to `path`.
class ApprovalPage {
public:
    static constexpr const char* path = "/device";

    static QString enterCode();
    static QString confirm(const SignInBook::Entry& entry);
    static QString unknownCode(const QString& userCode);
    static QString alreadyDecided(const SignInBook::Entry& entry);
    static QString decided(SignInBook::Decision decision);
};

} // namespace tarvelock::devpanel
