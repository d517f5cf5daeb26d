#pragma once

#include <QString>

#include <optional>

namespace tarvelock::test {

// The folder of third-party test material beside the checkout, or none when it is absent.
std::optional<QString> sharedCorpus(const QString& relativePath);

} // namespace tarvelock::test

// Skips the current test, saying why, when the corpus folder is absent.
#define TARVELOCK_REQUIRE_CORPUS(variable, relativePath)                                                     \
    const auto variable##Found = ::tarvelock::test::sharedCorpus(relativePath);                              \
    if (!variable##Found)                                                                                    \
        GTEST_SKIP() << "the shared test corpus " << (relativePath).toStdString()                            \
                     << " is absent beside this checkout (set TARVELOCK_SHARED_DIR)";                        \
    const QString variable = *variable##Found
