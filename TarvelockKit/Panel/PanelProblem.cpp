/*
 * Turns a failed Panel answer into an exception that carries the status, a code and whatever texts
 * the body gave. fromAnswer reads the body through readBody, settles the code, and hands the rest
 * to the constructor, where describe chooses the message. A body that does not decode costs its
 * texts but never the status.
 */
#include "TarvelockKit/Panel/PanelProblem.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Panel/ReasonPhrases.h"

#include <QCoreApplication>

namespace tarvelock {

namespace {

QString describe(int status, const QString& title, const std::optional<QString>& detail)
{
    if (detail)
        return *detail;
    if (!title.isEmpty())
        return title;
    return QCoreApplication::translate("tarvelock::PanelProblem", "The Panel answered %1.").arg(status);
}

// The problem body: every key optional, others ignored.
struct Body {
    std::optional<QString> code;
    std::optional<QString> title;
    std::optional<QString> detail;

    enum class Key { code, title, detail };
    static constexpr JsonKeys keys{"code", "title", "detail"};

    static std::optional<QString> text(const JsonFields<3>& fields, Key key)
    {
        const auto value = fields.optionalString(key);
        if (!value)
            return std::nullopt;
        return QString::fromUtf8(value->data(), qsizetype(value->size()));
    }

    static Body decode(const JsonObject& object)
    {
        const auto fields = object.fields(keys);
        return Body{text(fields, Key::code), text(fields, Key::title), text(fields, Key::detail)};
    }
};

// A DecodingError raised for one key discards the whole body, its good keys included; other
// exceptions pass through.
std::optional<Body> readBody(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    try {
        return decodeJson<Body>(std::string_view(bytes.data(), std::size_t(bytes.size())));
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

} // namespace

// The base is initialized before the members, so describe reads `title` and `detail` before they
// are moved from.
PanelProblem::PanelProblem(int status, QString code, QString title, std::optional<QString> detail)
    : Error(domain, status, describe(status, title, detail))
    , m_status(status)
    , m_code(std::move(code))
    , m_title(std::move(title))
    , m_detail(std::move(detail))
{
}

// Status 404, "Not Found", gives "not_found"; an unregistered 4xx gives "client_error".
QString PanelProblem::codeForStatus(int status)
{
    return ReasonPhrases::of(status).toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

PanelProblem PanelProblem::fromAnswer(int status, QByteArrayView bytes)
{
    const auto body = readBody(bytes);
    QString code;
    // An empty code counts as missing, so a body that sends "" still gets the code of its status.
    if (body && body->code && !body->code->isEmpty())
        code = *body->code;
    else
        code = codeForStatus(status);
    return PanelProblem(status, std::move(code), body && body->title ? *body->title : QString(),
                        body ? body->detail : std::nullopt);
}

} // namespace tarvelock
