/*
 * Checks for cancellation before it records a request or takes an answer, so a cancelled send
 * leaves both lists untouched.
 */
#include "tests/panel/RecordingTransport.h"

namespace tarvelock::test {

RecordingTransport::RecordingTransport(std::deque<Answer> answers)
    : script(std::move(answers))
{
}

QCoro::Task<PanelTransport::Reply> RecordingTransport::send(HttpRequest request, CancelToken token) const
{
    token.throwIfCancelled();
    requests.append(request);
    Answer next = answer(200);
    if (!script.empty()) {
        next = std::move(script.front());
        script.pop_front();
    }
    // By now the request is recorded and the answer used up, so tests can count failed sends too.
    if (next.error)
        std::rethrow_exception(next.error);
    HttpResponse response;
    response.statusCode = next.status;
    response.url = request.url;
    co_return Reply{std::move(next.body), std::move(response)};
}

} // namespace tarvelock::test
