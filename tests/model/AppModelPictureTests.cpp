/*
 * Checks which picture URLs the model fetches and what it hands back, using a fake Panel that
 * serves the answers and records the requests. The `fetch` helper runs the model's coroutine to
 * its end, so each test reads as a plain call. The main test compares two things per row, the
 * returned bytes and the number of requests, because a URL that is refused must fail before
 * anything goes out.
 */
#include "ModelFixture.h"

#include <QCoroTask>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

class AppModelPictureTest : public ModelFixture {
protected:
    std::optional<QByteArray> fetch(const QString& url, CancelToken token = {})
    {
        // The outer optional says whether the coroutine has finished, the inner one whether it
        // brought a picture. With a single optional, a fetch that ends with nothing would look
        // like one still running.
        std::optional<std::optional<QByteArray>> result;
        // The closure has a name because a coroutine lambda reads its captures from the closure
        // object after a suspension; a temporary one would be gone by then.
        auto task = [&]() -> QCoro::Task<> { result = co_await model->fetchPicture(QUrl(url), token); };
        auto running = task();
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(std::nullopt);
    }

    int pictureRequests() const
    {
        return int(
            std::count_if(panel->requests.begin(), panel->requests.end(),
                          [](const HttpRequest& request) { return request.url.host() == u"pictures.test"; }));
    }
};

TEST_F(AppModelPictureTest, fetchesWebPicturesAndGivesNothingOnAnyFailure)
{
    const QByteArray bytes("\x89PNG picture bytes");
    struct Case {
        const char* name;
        QString url;
        std::optional<FakePanel::Answer> answer;
        bool requested;
        std::optional<QByteArray> expected;
    };
    const Case cases[] = {
        {"https", QStringLiteral("https://pictures.test/ada.png"), FakePanel::Answer{200, bytes}, true,
         bytes},
        {"http", QStringLiteral("http://pictures.test/ada.png"), FakePanel::Answer{200, bytes}, true, bytes},
        {"another 2xx", QStringLiteral("https://pictures.test/ada.png"), FakePanel::Answer{203, bytes}, true,
         bytes},
        {"not found", QStringLiteral("https://pictures.test/gone.png"), std::nullopt, true, std::nullopt},
        {"server error", QStringLiteral("https://pictures.test/ada.png"), FakePanel::Answer{500, bytes}, true,
         std::nullopt},
        {"redirect not followed", QStringLiteral("https://pictures.test/ada.png"),
         FakePanel::Answer{302, bytes}, true, std::nullopt},
        {"transport failure", QStringLiteral("https://pictures.test/ada.png"),
         FakePanel::failure(URLError::Code::cannotConnectToHost), true, std::nullopt},
        {"file", QStringLiteral("file:///home/ada/.ssh/id_ed25519"), std::nullopt, false, std::nullopt},
        {"ftp", QStringLiteral("ftp://pictures.test/ada.png"), std::nullopt, false, std::nullopt},
        {"data", QStringLiteral("data:image/png;base64,AAAA"), std::nullopt, false, std::nullopt},
        {"no host", QStringLiteral("https:///ada.png"), std::nullopt, false, std::nullopt},
        {"relative", QStringLiteral("ada.png"), std::nullopt, false, std::nullopt},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Both are emptied so that the count is this row's alone and no page of an earlier row
        // answers the same URL.
        panel->requests.clear();
        panel->pages.clear();
        if (entry.answer)
            panel->pages.insert(entry.url, *entry.answer);
        EXPECT_EQ(fetch(entry.url), entry.expected);
        EXPECT_EQ(pictureRequests(), entry.requested ? 1 : 0);
        if (entry.requested && !panel->requests.isEmpty()) {
            EXPECT_EQ(panel->requests.constLast().method, QByteArrayLiteral("GET"));
            EXPECT_EQ(panel->requests.constLast().url, QUrl(entry.url));
        }
    }
}

TEST_F(AppModelPictureTest, aCancelledFetchGivesNothing)
{
    // The page is in place, so an empty result comes from the token, which is cancelled before the
    // fetch begins.
    panel->pages.insert(QStringLiteral("https://pictures.test/ada.png"), FakePanel::Answer{200, "bytes"});
    CancelSource source;
    source.cancel();
    EXPECT_EQ(fetch(QStringLiteral("https://pictures.test/ada.png"), source.token()), std::nullopt);
}

} // namespace
