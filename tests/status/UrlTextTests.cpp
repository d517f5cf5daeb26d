/*
 * Compares a fast check for plain web addresses, and the full parse beside it, with Qt's strict
 * URL parser. The fast check may turn down a good address, but what it accepts must be valid to
 * QUrl, while the full parse has to agree in both directions.
 */
#include "TarvelockKit/Status/UrlText.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <random>

using namespace tarvelock;

namespace {

// The length is passed along because a string_view need not end in a null character.
bool qtAccepts(std::string_view text)
{
    return QUrl(QString::fromUtf8(text.data(), qsizetype(text.size())), QUrl::StrictMode).isValid();
}

} // namespace

TEST(UrlText, QuickCheckAgreesWithQUrl)
{
    struct Case {
        const char* text;
        bool quick;
        bool parses;
    };
    // Rows with quick false and parses true are valid addresses outside the fast form, such as a
    // numeric host or a query. Ports 65535 and 65536 sit on either side of the limit.
    const Case cases[] = {
        {"http://host-1.mesh.example.net:8001/", true, true},
        {"https://wiki.mesh/a/b.c_d~e/", true, true},
        {"https://a", true, true},
        {"https://wiki.mesh:65535", true, true},
        {"https://wiki.mesh:65536/", false, false},
        {"https://wiki.mesh:/", false, true},
        {"http://100.64.0.9:8080/", false, true},
        {"https://Wiki.Mesh/", false, true},
        {"https://xn--bcher-kva.example/", false, true},
        {"https://wiki.mesh/a%20b?q=1#top", false, true},
        {"mailto:ada@example.com", false, true},
        {"relative/path", false, true},
        {"http://w mesh/", false, false},
        {"http://w/%zz", false, false},
        {"http://[::1", false, false},
        {"http://a..b/", false, qtAccepts("http://a..b/")},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UrlText::isPlainWebAddress(c.text), c.quick);
        EXPECT_EQ(UrlText::parses(c.text), c.parses);
        EXPECT_EQ(UrlText::parses(c.text), qtAccepts(c.text));
    }
}

// Texts built from the quick check's own alphabet: whatever it accepts, QUrl must accept.
TEST(UrlText, QuickCheckNeverAcceptsWhatQUrlRejects)
{
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::string_view alphabet = "abcz09-.:/_~AZ%?#@[]";
    const std::string_view prefixes[] = {"http://", "https://"};
    int quick = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text(prefixes[random() % 2]);
        const int length = int(random() % 24);
        for (int j = 0; j < length; ++j)
            text += alphabet[random() % alphabet.size()];
        if (UrlText::isPlainWebAddress(text)) {
            ++quick;
            ASSERT_TRUE(qtAccepts(text)) << text;
        }
    }
    // Without this floor the test would also pass if the fast check refused everything.
    EXPECT_GT(quick, 1000);
}
