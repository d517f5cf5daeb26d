#include "platform/linux/SettingsUserDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

class UserDefaultsFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        path = QDir(config.path()).filePath(QStringLiteral("Tarvelock/Tarvelock.json"));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previous); }

    void writeFile(const QByteArray& contents)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    QJsonObject fileObject()
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QTemporaryDir config;
    QByteArray previous;
    QString path;
};

} // namespace

TEST_F(UserDefaultsFiles, ConfigHomeDecidesWhereTheFileIs)
{
    EXPECT_EQ(SettingsUserDefaults::defaultFilePath(), path);
    SettingsUserDefaults defaults;
    defaults.setBool(QStringLiteral("askedLoginItem"), true);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(UserDefaultsFiles, ValuesKeepTheirTypesAcrossInstances)
{
    const QByteArray member = R"({"id":"m1","name":"Ada"})";
    {
        SettingsUserDefaults defaults;
        defaults.setBool(QStringLiteral("shareUsage"), false);
        defaults.setString(QStringLiteral("address"), QStringLiteral("100.64.0.7"));
        defaults.setString(QStringLiteral("empty"), QString());
        defaults.setString(QStringLiteral("looksLikeBool"), QStringLiteral("true"));
        defaults.setData(QStringLiteral("member"), member);
    }
    SettingsUserDefaults defaults;
    EXPECT_EQ(defaults.boolValue(QStringLiteral("shareUsage")), false);
    EXPECT_EQ(defaults.string(QStringLiteral("address")), QStringLiteral("100.64.0.7"));
    EXPECT_EQ(defaults.string(QStringLiteral("empty")), QString());
    EXPECT_EQ(defaults.string(QStringLiteral("looksLikeBool")), QStringLiteral("true"));
    EXPECT_EQ(defaults.data(QStringLiteral("member")), member);

    // A value read as another type than it holds is absent under that type.
    EXPECT_EQ(defaults.boolValue(QStringLiteral("looksLikeBool")), std::nullopt);
    EXPECT_EQ(defaults.string(QStringLiteral("member")), std::nullopt);
    EXPECT_EQ(defaults.data(QStringLiteral("address")), std::nullopt);
    EXPECT_EQ(defaults.string(QStringLiteral("shareUsage")), std::nullopt);
    EXPECT_EQ(defaults.value(QStringLiteral("missing")), std::nullopt);

    const auto object = fileObject();
    EXPECT_TRUE(object.value("shareUsage").isBool());
    EXPECT_TRUE(object.value("looksLikeBool").isString());
    EXPECT_TRUE(object.value("member").isObject());
}

TEST_F(UserDefaultsFiles, RemoveForgetsTheKeyOnDisk)
{
    {
        SettingsUserDefaults defaults;
        defaults.setString(QStringLiteral("address"), QStringLiteral("100.64.0.7"));
        defaults.setBool(QStringLiteral("shareUsage"), true);
        defaults.remove(QStringLiteral("address"));
        defaults.remove(QStringLiteral("never-set"));
        EXPECT_EQ(defaults.value(QStringLiteral("address")), std::nullopt);
    }
    SettingsUserDefaults defaults;
    EXPECT_EQ(defaults.value(QStringLiteral("address")), std::nullopt);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("shareUsage")), true);
}

TEST_F(UserDefaultsFiles, UnreadableFilesReadAsEmptyAndAreReplacedWhole)
{
    const QByteArray contents[] = {
        "", "{not json", "[true, \"text\"]", "\"just a string\"", "\xff\xfe garbage",
    };
    for (const auto& bad : contents) {
        writeFile(bad);
        {
            SettingsUserDefaults defaults;
            EXPECT_EQ(defaults.value(QStringLiteral("shareUsage")), std::nullopt) << bad.toStdString();
            defaults.setBool(QStringLiteral("shareUsage"), true);
        }
        EXPECT_EQ(fileObject(), (QJsonObject{{"shareUsage", true}})) << bad.toStdString();
        QFile::remove(path);
    }
}

TEST_F(UserDefaultsFiles, EntriesOfUnknownShapeAreIgnored)
{
    writeFile(R"({"number": 3, "list": [1], "null": null, "badData": {"data": "***"},
                  "extraKeys": {"data": "AA==", "more": 1}, "address": "10.0.0.1",
                  "member": {"data": "e30="}})");
    SettingsUserDefaults defaults;
    for (const char* key : {"number", "list", "null", "badData", "extraKeys"})
        EXPECT_EQ(defaults.value(QString::fromLatin1(key)), std::nullopt) << key;
    EXPECT_EQ(defaults.string(QStringLiteral("address")), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(defaults.data(QStringLiteral("member")), QByteArray("{}"));
}
