#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"
#include "tests/support/SharedCorpus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace tarvelock;

namespace {

// A record that knows no keys: every member of its object is walked and checked unread.
struct AnyObject {
    static AnyObject decode(const JsonObject& object)
    {
        static constexpr JsonKeys keys("");
        object.fields(keys);
        return {};
    }
};

// Checks `bytes` as a whole, once copied and once where they lie, and reads them as a record
// that reads nothing: a valid object decodes, a valid text of another kind is a type mismatch,
// and invalid text fails as such, whatever it holds.
void expectParses(const QByteArray& bytes, bool valid, const std::string& name)
{
    QByteArray padded;
    padded.reserve(bytes.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    padded.append(bytes);
    const bool object = bytes.trimmed().startsWith('{');
    for (const bool inPlace : {false, true}) {
        const auto where = inPlace ? " in place" : "";
        try {
            if (inPlace)
                JsonDocument::check(std::string_view(padded.constData(), std::size_t(padded.size())),
                                    std::size_t(padded.capacity() - padded.size()));
            else
                JsonDocument::check(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            EXPECT_TRUE(valid) << name << " checked as JSON" << where;
        } catch (const DecodingError& error) {
            EXPECT_FALSE(valid) << name << " was refused" << where << ": "
                                << error.debugDescription().toStdString();
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted) << name;
        }
        try {
            inPlace ? decodeJson<AnyObject>(padded)
                    : decodeJson<AnyObject>(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            EXPECT_TRUE(valid && object) << name << " decoded" << where;
        } catch (const DecodingError& error) {
            EXPECT_FALSE(valid && object)
                << name << " was refused" << where << ": " << error.debugDescription().toStdString();
            const auto expected = !valid                      ? DecodingError::Kind::dataCorrupted
                                  : bytes.trimmed() == "null" ? DecodingError::Kind::valueNotFound
                                                              : DecodingError::Kind::typeMismatch;
            EXPECT_EQ(error.kind(), expected) << name << where;
        }
    }
}

} // namespace

// The suite's documents that are JSON parse and the ones that are not fail, both ways; the
// ones left to the implementation may do either. As statuses, none of the invalid ones decodes,
// and nothing raises anything but a decoding error.
TEST(StatusCorpus, JsonTestSuiteParsing)
{
    TARVELOCK_REQUIRE_CORPUS(folder, QStringLiteral("JSONTestSuite/test_parsing"));
    const auto files = QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
    int valid = 0;
    int invalid = 0;
    for (const auto& info : files) {
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
        const QByteArray bytes = file.readAll();
        const std::string name = info.fileName().toStdString();
        const bool mustParse = name.starts_with("y_");
        const bool mustFail = name.starts_with("n_");
        valid += mustParse;
        invalid += mustFail;
        if (mustParse || mustFail)
            expectParses(bytes, mustParse, name);
        try {
            decodeJson<EngineStatus>(bytes);
            EXPECT_FALSE(mustFail) << name << " decoded";
        } catch (const DecodingError&) {
        } catch (const std::exception& other) {
            ADD_FAILURE() << name << " raised something other than a decoding error: " << other.what();
        }
    }
    EXPECT_GT(valid, 0);
    EXPECT_GT(invalid, 0);
}
