/*
 * Checks how the Linux host information is read from a machine-info file, from the system and from
 * the build. The parser is tested directly on bytes, then through computerName with a temporary
 * file in place of the system's, so the results do not depend on how the machine is set up. The
 * last test covers version, locale and licence texts.
 */
#include "platform/linux/LinuxHostInfo.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvelock;

TEST(LinuxHostInfo, PrettyHostNameFromMachineInfo)
{
    struct Case {
        const char* file;
        std::optional<QString> name;
    };
    // Single quotes keep double quotes inside them, while in double quotes \" becomes a plain
    // quote. An empty value counts as no name, just like a missing key, so that the caller can
    // fall back.
    const Case cases[] = {
        {"PRETTY_HOSTNAME=Laptop\n", QStringLiteral("Laptop")},
        {"CHASSIS=laptop\nPRETTY_HOSTNAME=\"Ada's Laptop\"\nDEPLOYMENT=production\n",
         QStringLiteral("Ada's Laptop")},
        {"PRETTY_HOSTNAME='Work \"Box\"'\n", QStringLiteral("Work \"Box\"")},
        {"PRETTY_HOSTNAME=\"Say \\\"hi\\\"\"\n", QStringLiteral("Say \"hi\"")},
        {"PRETTY_HOSTNAME=\"Café ☕\"\n", QStringLiteral("Café ☕")},
        {"PRETTY_HOSTNAME=\n", std::nullopt},
        {"PRETTY_HOSTNAME=\"\"\n", std::nullopt},
        {"CHASSIS=desktop\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinuxHostInfo::prettyHostName(QByteArray(c.file)), c.name) << c.file;
}

TEST(LinuxHostInfo, ComputerNameFallsBackToTheHostName)
{
    QTemporaryDir dir;
    const auto path = dir.filePath(QStringLiteral("machine-info"));
    const auto hostName = QSysInfo::machineHostName();

    // The file does not exist yet, so the name has to come from the system; a machine without a
    // host name yields none.
    EXPECT_EQ(LinuxHostInfo(path).computerName(),
              hostName.isEmpty() ? std::nullopt : std::optional<QString>(hostName));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PRETTY_HOSTNAME=\"Ada's Laptop\"\n");
    // Closing flushes the buffered bytes, so the next LinuxHostInfo reads the whole line.
    file.close();
    EXPECT_EQ(LinuxHostInfo(path).computerName(), QStringLiteral("Ada's Laptop"));
}

TEST(LinuxHostInfo, BuildFacts)
{
    const LinuxHostInfo info;
    EXPECT_EQ(info.bundleVersion(), QStringLiteral(TARVELOCK_TEST_VERSION));
    EXPECT_FALSE(info.osVersion().isEmpty());
    EXPECT_FALSE(info.localeIdentifier().isEmpty());

    const auto licenses = info.licenseText();
    for (const char* component : {"Qt 6", "QCoro", "simdjson", "libgcrypt", "Inter"})
        EXPECT_TRUE(licenses.contains(QString::fromLatin1(component))) << component;
    EXPECT_TRUE(licenses.contains(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
    EXPECT_TRUE(licenses.contains(QStringLiteral("Open Font License (OFL)")));
    // Asking a second time must give the same text.
    EXPECT_EQ(info.licenseText(), licenses);
}
