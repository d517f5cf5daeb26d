#pragma once

#include "TarvelockKit/Panel/SignInStart.h"

#include <QString>

#include <optional>

namespace tarvelock {

// Where a sign-in stands. Only `showingCode` carries the Panel's answer and only `failed` a
// message; two values are equal when their case and what they carry are equal.
class SignIn {
public:
    enum class Case { idle, starting, showingCode, connecting, failed };

    SignIn() = default;

    static SignIn idle() { return SignIn(Case::idle); }
    static SignIn starting() { return SignIn(Case::starting); }
    static SignIn showingCode(SignInStart start) { return SignIn(Case::showingCode, std::move(start)); }
    static SignIn connecting() { return SignIn(Case::connecting); }
    static SignIn failed(QString message) { return SignIn(Case::failed, std::nullopt, std::move(message)); }

    Case kind() const { return m_case; }
    // Present exactly while the code is shown.
    const std::optional<SignInStart>& start() const { return m_start; }
    // The user-facing text of a failed sign-in; empty otherwise.
    const QString& message() const { return m_message; }

    friend bool operator==(const SignIn&, const SignIn&) = default;

private:
    explicit SignIn(Case kind, std::optional<SignInStart> start = std::nullopt, QString message = {})
        : m_case(kind)
        , m_start(std::move(start))
        , m_message(std::move(message))
    {
    }

    Case m_case = Case::idle;
    std::optional<SignInStart> m_start;
    QString m_message;
};

} // namespace tarvelock
