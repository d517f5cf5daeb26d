/*
 * Checks how SettingsUserDefaults stores, reloads and reports on its JSON settings file, using
 * real files. The fixture points XDG_CONFIG_HOME at a temporary folder, so a default-constructed
 * instance and the fixture's own file helpers meet at the same path. Values are written through
 * one instance and then read through a new one or straight from the JSON, so that what is judged
 * is what reached the disk. Several tests change state of the whole process (environment, umask,
 * captured stderr, file size limit, signal handling) and put it back, so the tests of one process
 * have to run one after another.
 */
#include "platform/linux/FileWrites.h"
#include "platform/linux/SettingsUserDefaults.h"

#include "tests/platform/FullFileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvelock;

namespace {

// Gives each test an empty config home. The variable is set in SetUp(), so an instance made in a
// test body already resolves its default path inside `config`.
class UserDefaultsFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // Spelled out here rather than taken from defaultFilePath(), so that the first test
        // compares two independent answers.
        path = QDir(config.path()).filePath(QStringLiteral("Tarvelock/Tarvelock.json"));
    }
    // qgetenv() gives an empty array for an unset variable, which then comes back as set but
    // empty. The XDG specification treats both alike.
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previous); }

    // A failed ASSERT here only returns from this helper; the test that called it goes on. The
    // file is closed as `file` leaves scope, so an instance made afterwards sees the whole
    // contents.
    void writeFile(const QByteArray& contents)
    {
        // A new config home has no Tarvelock folder, and QFile does not make parent folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    // Reads past SettingsUserDefaults. Contents that are no JSON object give an empty object, so a
    // comparison with the expected entries fails instead of crashing.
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
    // Nothing has made the Tarvelock folder yet, so the write has to make it as well as the file.
    defaults.setBool(QStringLiteral("askedLoginItem"), true);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(UserDefaultsFiles, ValuesKeepTheirTypesAcrossInstances)
{
    // These bytes are JSON themselves, yet have to come back byte for byte as data, not parsed or
    // laid out anew.
    const QByteArray member = R"({"id":"m1","name":"Ada"})";
    {
        SettingsUserDefaults defaults;
        defaults.setBool(QStringLiteral("shareUsage"), false);
        defaults.setString(QStringLiteral("address"), QStringLiteral("100.64.0.7"));
        defaults.setString(QStringLiteral("empty"), QString());
        defaults.setString(QStringLiteral("looksLikeBool"), QStringLiteral("true"));
        defaults.setData(QStringLiteral("member"), member);
    }
    // The first instance is gone, so these values can only come from the file.
    SettingsUserDefaults defaults;
    // The getters return optionals, and an absent value equals neither false nor an empty string.
    // This line and the one for "empty" therefore also prove that the keys were stored.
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
    // Data is held as an object, which keeps it apart from strings.
    // EntriesOfUnknownShapeAreIgnored below shows the form: {"data": "e30="} reads back as the two
    // bytes {}.
    EXPECT_TRUE(object.value("member").isObject());
}

TEST_F(UserDefaultsFiles, RemoveForgetsTheKeyOnDisk)
{
    {
        SettingsUserDefaults defaults;
        defaults.setString(QStringLiteral("address"), QStringLiteral("100.64.0.7"));
        defaults.setBool(QStringLiteral("shareUsage"), true);
        defaults.remove(QStringLiteral("address"));
        // Removing a key that was never set must leave the other entries as they are.
        defaults.remove(QStringLiteral("never-set"));
        EXPECT_EQ(defaults.value(QStringLiteral("address")), std::nullopt);
    }
    SettingsUserDefaults defaults;
    EXPECT_EQ(defaults.value(QStringLiteral("address")), std::nullopt);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("shareUsage")), true);
}

TEST_F(UserDefaultsFiles, AnUnreadableFileIsKeptBesideTheOneThatReplacesIt)
{
    // `contents` is what the file holds before the instance is made; `afterWrite` is the whole
    // object it must hold once shareUsage has been set.
    struct Case {
        const char* name;
        QByteArray contents;
        QJsonObject afterWrite;
    };
    const QByteArray settings = R"({"panelURL": "https://panel.test", "address": "100.64.0.7"})";
    // The last row is valid JSON in which only askedLoginItem has a type that cannot be used. Its
    // panelURL is carried over into the new file, and the old file is still kept whole beside it.
    const Case cases[] = {
        {"random bytes", "\xff\xfe\x00garbage", {{"shareUsage", true}}},
        {"cut-off JSON", settings.left(30), {{"shareUsage", true}}},
        {"a list", "[true, \"text\"]", {{"shareUsage", true}}},
        {"a string", "\"just a string\"", {{"shareUsage", true}}},
        {"an entry of another type",
         R"({"panelURL": "https://panel.test", "askedLoginItem": 1})",
         {{"shareUsage", true}, {"panelURL", "https://panel.test"}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Copies kept in an earlier row would otherwise count towards the single one expected
        // below.
        QDir(config.path()).removeRecursively();
        writeFile(row.contents);
        // The capture covers both reading and writing, whichever of them prints the message.
        // Inside it only EXPECT is used, since an ASSERT would return with stderr still captured.
        testing::internal::CaptureStderr();
        {
            SettingsUserDefaults defaults;
            EXPECT_EQ(defaults.value(QStringLiteral("shareUsage")), std::nullopt);
            EXPECT_TRUE(defaults.setBool(QStringLiteral("shareUsage"), true));
            // Only the first write keeps the old file.
            EXPECT_TRUE(defaults.setBool(QStringLiteral("shareUsage"), true));
        }
        const auto printed = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_EQ(fileObject(), row.afterWrite);

        const auto kept = QDir(QFileInfo(path).absolutePath())
                              .entryInfoList({QStringLiteral("Tarvelock.json.unreadable-*")}, QDir::Files);
        // Two writes took place, so a second copy would show that the later one set the file aside
        // again.
        ASSERT_EQ(kept.size(), 1);
        // Takes the part after the first hyphen: Tarvelock.json.unreadable-20270101T000000Z gives
        // 20270101T000000Z, which the format must accept in full.
        EXPECT_TRUE(QDateTime::fromString(kept[0].fileName().section(u'-', 1, 1),
                                          QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
                        .isValid())
            << kept[0].fileName().toStdString();
        QFile copy(kept[0].filePath());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), row.contents);

        EXPECT_EQ(printed.count(u'\n'), 1) << printed.toStdString();
        // The reason in the brackets is left open; only the path before it and the kept name after
        // it are fixed.
        EXPECT_TRUE(printed.startsWith(QStringLiteral("tarvelock: the settings file ") + path +
                                       QStringLiteral(" could not be read (")))
            << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("it is kept as ") + kept[0].filePath()))
            << printed.toStdString();
    }
}

TEST_F(UserDefaultsFiles, OnlyARegularFileOfASensibleSizeIsRead)
{
    // A file of exactly `size` bytes of valid settings.
    const auto settingsOfSize = [](qint64 size) {
        // The head is 13 bytes and the tail 2, so a size of 20 gets 5 filler bytes. A size below
        // 15 has no room for them.
        const QByteArray head = R"({"address": ")";
        const QByteArray tail = R"("})";
        return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
    };
    // `make` puts something at the settings path, and `read` says whether its address must then be
    // found.
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        bool read;
    };
    // Opening a FIFO to read waits for a writer, and /dev/zero has no end, so mishandling either
    // would hang the test rather than fail it. The last two rows hold equally valid JSON and
    // differ by one byte, so only the size can decide between them; the bound itself is still
    // allowed.
    const Case cases[] = {
        {"a FIFO, which would block the open",
         [](const QString& at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0); }, false},
        {"a link to an endless device",
         [](const QString& at) { ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(at).constData()), 0); },
         false},
        {"valid settings a byte over the bound",
         [&](const QString& at) {
             QFile file(at);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(settingsOfSize(SettingsUserDefaults::largestFile + 1));
         },
         false},
        {"valid settings right at the bound",
         [&](const QString& at) {
             QFile file(at);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(settingsOfSize(SettingsUserDefaults::largestFile));
         },
         true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QDir(config.path()).removeRecursively();
        QDir().mkpath(QFileInfo(path).absolutePath());
        row.make(path);
        testing::internal::CaptureStderr();
        {
            SettingsUserDefaults defaults;
            EXPECT_EQ(defaults.string(QStringLiteral("address")).has_value(), row.read);
            EXPECT_TRUE(defaults.setBool(QStringLiteral("shareUsage"), true));
        }
        const auto printed = QString::fromStdString(testing::internal::GetCapturedStderr());
        // isFile() follows links, so the second check is needed to show that the write replaced
        // the link instead of going through it.
        EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        EXPECT_EQ(fileObject().value(QStringLiteral("shareUsage")), QJsonValue(true));

        // What is kept may be the FIFO or the link to a device itself, and QDir::Files alone does
        // not list those; QDir::System does.
        const auto kept = QDir(QFileInfo(path).absolutePath())
                              .entryList({QStringLiteral("Tarvelock.json.unreadable-*")},
                                         QDir::Files | QDir::System | QDir::Hidden);
        EXPECT_EQ(kept.size(), row.read ? 0 : 1) << kept.join(u' ').toStdString();
        EXPECT_EQ(printed.count(u'\n'), row.read ? 0 : 1) << printed.toStdString();
    }
}

TEST_F(UserDefaultsFiles, AnEmptyFileIsReplacedWithoutACopy)
{
    // An empty file holds nothing worth keeping, unlike the unreadable contents above.
    writeFile("");
    SettingsUserDefaults defaults;
    EXPECT_TRUE(defaults.setBool(QStringLiteral("shareUsage"), true));
    EXPECT_EQ(fileObject(), (QJsonObject{{"shareUsage", true}}));
    // The full listing rules out a kept copy as well as a leftover partial file.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("Tarvelock.json")});
}

TEST_F(UserDefaultsFiles, AWriteThatCannotBeStoredIsReportedAndKeepsTheFileBefore)
{
    {
        // A folder where the file should be.
        QDir().mkpath(path);
        SettingsUserDefaults defaults;
        EXPECT_FALSE(defaults.setBool(QStringLiteral("askedLoginItem"), true));
        // remove() has to store its change too, so it reports the failure the same way.
        EXPECT_FALSE(defaults.remove(QStringLiteral("askedLoginItem")));
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
    {
        test::FullFileSystem disk;
        ASSERT_TRUE(disk.isValid());
        std::cout << "full disk: " << disk.kind().toStdString() << std::endl;
        // This path is handed to the constructor, so the config home plays no part in this half.
        const auto onDisk = QDir(disk.path()).filePath(QStringLiteral("Tarvelock/Tarvelock.json"));
        {
            SettingsUserDefaults defaults(onDisk);
            // Stored while there is still room, so that there is a file for the failed write to
            // spare.
            ASSERT_TRUE(defaults.setString(QStringLiteral("panelURL"), QStringLiteral("https://panel.test")));
        }
        disk.exhaust();
        SettingsUserDefaults defaults(onDisk);
        EXPECT_FALSE(defaults.setBool(QStringLiteral("askedLoginItem"), true));
        // The process goes on with what it was told.
        EXPECT_EQ(defaults.boolValue(QStringLiteral("askedLoginItem")), true);
        // A new instance knows only the disk, where the failed value must not appear and the
        // earlier one must remain.
        EXPECT_EQ(SettingsUserDefaults(onDisk).boolValue(QStringLiteral("askedLoginItem")), std::nullopt);
        EXPECT_EQ(SettingsUserDefaults(onDisk).string(QStringLiteral("panelURL")),
                  QStringLiteral("https://panel.test"));
        EXPECT_EQ(QDir(QFileInfo(onDisk).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Tarvelock.json")});
    }
}

TEST_F(UserDefaultsFiles, TheFileAndTheFoldersMadeForItAreTheUsersAlone)
{
    // Under this mask, files made with the usual 0666 come out as 0644 and folders made with 0777
    // as 0755. The stricter modes expected below can therefore not come from the mask.
    const auto previousMask = ::umask(0022);
    // Restores the mask even where an ASSERT leaves the test early.
    const auto restoreMask = qScopeGuard([previousMask] { ::umask(previousMask); });
    // Removes the config home itself too, so that the write has to make it and its mode can be
    // judged.
    QDir(config.path()).removeRecursively();
    SettingsUserDefaults defaults;
    ASSERT_TRUE(defaults.setString(QStringLiteral("address"), QStringLiteral("100.64.0.7")));
    const auto mode = [](const QString& name) {
        struct stat seen {};
        EXPECT_EQ(::stat(QFile::encodeName(name).constData(), &seen), 0) << name.toStdString();
        // Drops the file type bits and keeps the permissions with the setuid, setgid and sticky
        // bits.
        return seen.st_mode & 07777;
    };
    EXPECT_EQ(mode(path), 0600u);
    EXPECT_EQ(mode(QFileInfo(path).absolutePath()), 0700u);
    EXPECT_EQ(mode(config.path()), 0700u);

    // A file written before with wider rights is replaced by one of the user's alone.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(defaults.setString(QStringLiteral("address"), QStringLiteral("100.64.0.8")));
    EXPECT_EQ(mode(path), 0600u);
}

TEST_F(UserDefaultsFiles, EntriesOfUnknownShapeAreIgnored)
{
    // "***" is not base64. "AA==" is, but the extra key beside it makes the shape unknown. "e30="
    // decodes to {}, the one form accepted as data.
    writeFile(R"({"number": 3, "list": [1], "null": null, "badData": {"data": "***"},
                  "extraKeys": {"data": "AA==", "more": 1}, "address": "10.0.0.1",
                  "member": {"data": "e30="}})");
    SettingsUserDefaults defaults;
    for (const char* key : {"number", "list", "null", "badData", "extraKeys"})
        EXPECT_EQ(defaults.value(QString::fromLatin1(key)), std::nullopt) << key;
    EXPECT_EQ(defaults.string(QStringLiteral("address")), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(defaults.data(QStringLiteral("member")), QByteArray("{}"));
}

TEST_F(UserDefaultsFiles, OnlyTheNewFilesOfCutOffWritesAreRemovedAsLeftovers)
{
    writeFile(R"({"address": "100.64.0.7"})");
    const QDir folder(QFileInfo(path).absolutePath());
    const auto make = [&](const QString& name) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    };
    // What a cut-off write leaves: its new file, empty or written in part.
    const QString leftovers[] = {QStringLiteral("Tarvelock.json.partial-a1B2c3"),
                                 QStringLiteral("Tarvelock.json.partial-ZZZZZZ")};
    // Near misses of the pattern: a suffix of three characters instead of six, one of six with a
    // hyphen in it, another ending, and another file's name.
    const QString others[] = {
        QStringLiteral("Tarvelock.json.unreadable-20270101T000000Z"),
        QStringLiteral("Tarvelock.json.partial-abc"),
        QStringLiteral("Tarvelock.json.partial-abc-de"),
        QStringLiteral("Tarvelock.json.backup"),
        QStringLiteral("Other.json.partial-a1B2c3"),
    };
    for (const auto& name : leftovers)
        make(name);
    for (const auto& name : others)
        make(name);
    // "folder" is six letters and so fits the pattern; the entry is spared because it is a
    // directory.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("Tarvelock.json.partial-folder")));

    FileWrites::removeLeftovers(path);
    for (const auto& name : leftovers)
        EXPECT_FALSE(folder.exists(name)) << name.toStdString();
    for (const auto& name : others)
        EXPECT_TRUE(folder.exists(name)) << name.toStdString();
    EXPECT_TRUE(folder.exists(QStringLiteral("Tarvelock.json.partial-folder")));
    EXPECT_EQ(SettingsUserDefaults().string(QStringLiteral("address")), QStringLiteral("100.64.0.7"));
}

TEST_F(UserDefaultsFiles, AFileSizeLimitFailsTheWriteAndLeavesNothingBehind)
{
    {
        SettingsUserDefaults defaults;
        ASSERT_TRUE(defaults.setString(QStringLiteral("address"), QStringLiteral("100.64.0.7")));
    }
    // As the client runs it: the signal ignored, so that the write itself reports the limit.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    // Only the soft limit drops to 0. The hard limit stays, since a process without privileges
    // could not raise it again afterwards.
    const rlimit none{0, previousLimit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    // Kept for checking after the limit is lifted, because test output redirected to a file would
    // run into the limit as well.
    bool written;
    {
        SettingsUserDefaults defaults;
        written = defaults.setString(QStringLiteral("address"), QStringLiteral("100.64.0.8"));
    }
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    ::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(SettingsUserDefaults().string(QStringLiteral("address")), QStringLiteral("100.64.0.7"));
    // The new file the write had begun must be gone, hidden names included.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Tarvelock.json")});
}
