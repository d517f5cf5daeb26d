#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"
#include "tests/support/SharedCorpus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace tarvelock;

// Every document of the suite either decodes or fails with a decoding error; the ones the
// suite marks as invalid JSON must fail. None of them is a status, so any record is a surprise
// only for the invalid ones.
TEST(StatusCorpus, JsonTestSuiteParsing)
{
    TARVELOCK_REQUIRE_CORPUS(folder, QStringLiteral("JSONTestSuite/test_parsing"));
    const auto files = QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
    int invalid = 0;
    for (const auto& info : files) {
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
        const QByteArray bytes = file.readAll();
        const std::string name = info.fileName().toStdString();
        const bool mustFail = name.starts_with("n_");
        invalid += mustFail;
        try {
            decodeJson<EngineStatus>(bytes);
            EXPECT_FALSE(mustFail) << name << " decoded";
        } catch (const DecodingError&) {
        } catch (const std::exception& other) {
            ADD_FAILURE() << name << " raised something other than a decoding error: " << other.what();
        }
    }
    EXPECT_GT(invalid, 0);
}
