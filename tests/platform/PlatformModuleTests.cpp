/*
 * Tests the HTTP session that lives in a shared module loaded at run time: when it is loaded, how
 * its errors cross the module boundary and what happens if it cannot be used. Requests go to a
 * local test server, and runTask waits for each and hands back a value or an error. Loading is
 * observed through the process's own memory map, which makes the order of the tests matter.
 */
#include "tests/panel/TaskResult.h"
#include "tests/panel/TestHttpServer.h"

#include "TarvelockCore/CancelToken.h"
#include "TarvelockCore/CancellationError.h"
#include "TarvelockCore/URLError.h"
#include "platform/linux/ModuleHttpSession.h"
#include "platform/linux/PlatformModule.h"

#include <QFile>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

// Whether a shared object whose file name starts with `name` is mapped into this process.
bool mapped(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The slash ties the name to the start of a file name: "libcurl.so" is found in
    // "/usr/lib/libcurl.so.4" but not in "/usr/lib/mylibcurl.so".
    const auto needle = QByteArray("/") + name;
    return maps.readAll().contains(needle);
}

} // namespace

// The cases below that look at what is mapped come first: the process keeps what it loaded.
TEST(ModuleHttpSession, LoadsLibcurlOnTheFirstRequest)
{
    TestHttpServer server([](const TestHttpServer::Request&) -> TestHttpServer::Answer {
        return TestHttpServer::Response{200, {}, "here"};
    });
    ModuleHttpSession session;
    // Checked after the session is constructed and before it sends, so loading in the constructor
    // would fail here.
    EXPECT_FALSE(mapped(TARVELOCK_TEST_LIBCURL));
    EXPECT_FALSE(mapped(ModuleHttpSession::moduleFile));

    HttpRequest request;
    request.url = QUrl(QString::fromLatin1(server.url("/")));
    const auto result = runTask(session.send(request, {}));
    ASSERT_TRUE(result.value) << "the request failed";
    EXPECT_EQ(result.value->response->statusCode, 200);
    EXPECT_EQ(result.value->body, "here");
    EXPECT_TRUE(mapped(TARVELOCK_TEST_LIBCURL));
    EXPECT_TRUE(mapped(ModuleHttpSession::moduleFile));
}

// The module's failures are thrown from its own copy of the error classes; the client must
// still catch them by their kinds.
TEST(ModuleHttpSession, FailuresFromTheModuleKeepTheirKinds)
{
    TestHttpServer server([](const TestHttpServer::Request&) -> TestHttpServer::Answer {
        return TestHttpServer::Misbehaviour::neverAnswer;
    });
    ModuleHttpSession session;
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const auto closedPort = closed.serverPort();
    // Listening on port 0 lets the system pick a free port. Closing it again leaves a port that
    // nobody listens on, so the connection is refused at once.
    closed.close();

    HttpRequest refused;
    refused.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));
    const auto failed = runTask(session.send(refused, {}));
    const auto error = failed.errorAs<URLError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->urlCode(), URLError::Code::cannotConnectToHost);
    // The app tells failures apart by casting them, which must work on the module's as well.
    try {
        std::rethrow_exception(failed.error);
    } catch (const std::exception& thrown) {
        // The cast compares type information, so it succeeds only if the module's URLError and the
        // client's count as one type.
        EXPECT_NE(dynamic_cast<const URLError*>(&thrown), nullptr);
    }

    HttpRequest silent;
    silent.url = QUrl(QString::fromLatin1(server.url("/")));
    CancelSource source;
    QObject guard;
    // The server never answers, so the request is still pending when the cancel comes. The guard
    // is declared after the source and goes first, which drops a timer that has not fired before
    // its captured source is gone.
    QTimer::singleShot(50, &guard, [&] { source.cancel(); });
    EXPECT_TRUE(runTask(session.send(silent, source.token())).errorAs<CancellationError>());
}

TEST(PlatformModule, SaysWhyAModuleCannotBeUsed)
{
    struct Case {
        const char* file;
        const char* symbol;
        const char* says;
    };
    // The two ways to fail: a file that cannot be loaded, and one that loads but lacks the symbol.
    // Each message has to name what was missing.
    const Case cases[] = {
        {"tarvelock-absent.so", ModuleHttpSession::entryName, "tarvelock-absent.so could not be loaded"},
        {ModuleHttpSession::moduleFile, "tarvelock_absent", "has no entry tarvelock_absent"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(PlatformModule::entry(c.file, c.symbol, error), nullptr) << c.file;
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
    }
}

TEST(PlatformModule, AMissingModuleFailsEachOperationWithItsName)
{
    // Constructing the session with an absent module raises nothing; the failure belongs to each
    // send.
    ModuleHttpSession session("tarvelock-absent.so");
    HttpRequest request;
    request.url = QUrl(QStringLiteral("http://127.0.0.1:9/"));
    const auto sent = runTask(session.send(request, {}));
    const auto error = sent.errorAs<URLError>();
    ASSERT_TRUE(error);
    // The code is unknown rather than cannotConnectToHost, which shows that the request failed on
    // the module and not on the address.
    EXPECT_EQ(error->urlCode(), URLError::Code::unknown);
    EXPECT_TRUE(error->localizedDescription().contains(QLatin1String("tarvelock-absent.so")));
}
