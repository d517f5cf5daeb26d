/*
 * Checks the login item against real files: registering writes a desktop entry below the given
 * configuration folder, unregistering removes it, and isEnabled() answers from what the entry on
 * disk says. The tests that write files use a temporary folder or, for the full disk, a file
 * system that can be filled up, so they stay out of the user's own autostart folder. The quoting
 * of the program's path is checked without files, through the static execValue().
 */
#include "platform/linux/XdgAutostartLoginItems.h"

#include "tests/platform/FullFileSystem.h"

#include "TarvelockCore/Error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace tarvelock;

namespace {

// A file that cannot be opened marks the calling test as failed but does not stop it; the result
// is then an empty string.
QString readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(XdgAutostartLoginItems, RegisterWritesTheEntryAndUnregisterRemovesIt)
{
    QTemporaryDir config;
    XdgAutostartLoginItems items(QStringLiteral("/opt/Tarvelock/bin/tarvelock"), config.path());
    EXPECT_EQ(items.entryPath(), QDir(config.path()).filePath(QStringLiteral("autostart/tarvelock.desktop")));
    EXPECT_FALSE(items.isEnabled());

    // The temporary folder starts out empty, so registering must also make the autostart folder
    // inside it.
    items.registerApp();
    EXPECT_TRUE(items.isEnabled());
    // Exec is a command line, so the path is quoted there, while TryExec holds the bare path.
    EXPECT_EQ(readAll(items.entryPath()), QStringLiteral("[Desktop Entry]\n"
                                                         "Type=Application\n"
                                                         "Name=Tarvelock\n"
                                                         "Exec=\"/opt/Tarvelock/bin/tarvelock\"\n"
                                                         "TryExec=/opt/Tarvelock/bin/tarvelock\n"
                                                         "Terminal=false\n"
                                                         "X-GNOME-Autostart-enabled=true\n"));
    // The entry is one a desktop's session reads without complaint.
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The validator is optional: on a machine without it this step is skipped.
    if (!validate.isEmpty()) {
        QProcess check;
        check.start(validate, {items.entryPath()});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0);
        // Both outputs must be empty too, so a remark printed along with exit code 0 still fails
        // the test.
        EXPECT_EQ(check.readAllStandardOutput().toStdString() + check.readAllStandardError().toStdString(),
                  "");
    }
    // Registering over an existing entry must succeed and leave it enabled.
    items.registerApp();
    EXPECT_TRUE(items.isEnabled());

    items.unregisterApp();
    EXPECT_FALSE(QFile::exists(items.entryPath()));
    EXPECT_FALSE(items.isEnabled());
    EXPECT_NO_THROW(items.unregisterApp());
}

TEST(XdgAutostartLoginItems, OnlyAnEntryThatStartsTheProgramIsEnabled)
{
    struct Case {
        const char* entry;
        bool enabled;
    };
    // An entry is enabled when its [Desktop Entry] group has an Exec with a value and no
    // Hidden=true. Other groups do not count: Hidden=true under [Desktop Action other] turns
    // nothing off, and an Exec there turns nothing on.
    const Case cases[] = {
        {"[Desktop Entry]\nExec=x\nHidden=true\n", false},
        {"[Desktop Entry]\nHidden = true\n", false},
        {"[Desktop Entry]\nExec=x\nHidden=false\n", true},
        {"[Desktop Entry]\nExec=x\n[Desktop Action other]\nHidden=true\n", true},
        // What a write cut short leaves starts nothing.
        {"", false},
        {"[Desktop Entry]\nType=Application\nName=Tarvelock\n", false},
        {"[Desktop Entry]\nExec=\n", false},
        {"[Desktop Action other]\nExec=x\n", false},
    };
    QTemporaryDir config;
    XdgAutostartLoginItems items(QStringLiteral("/usr/bin/tarvelock"), config.path());
    // The entries are written by hand here, not by registerApp(), so the folder has to be made
    // first.
    QDir().mkpath(QFileInfo(items.entryPath()).absolutePath());
    for (const auto& c : cases) {
        QFile file(items.entryPath());
        // Truncating drops the case before, so the end of a longer entry cannot remain after a
        // shorter one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.entry);
        // Closing flushes the buffered text, which isEnabled() could otherwise miss when it reads
        // the file by its path.
        file.close();
        EXPECT_EQ(items.isEnabled(), c.enabled) << c.entry;
    }
}

TEST(XdgAutostartLoginItems, ExecQuotesThePathAsOneArgument)
{
    struct Case {
        const char* program;
        const char* exec;
    };
    // Two layers of escaping add up. Inside the quotes a dollar sign, backquote, double quote or
    // backslash gets a backslash before it, and then each backslash is doubled for the desktop
    // file, so a single backslash in the path ends up as four. A percent sign is doubled so that
    // %u is not read as a field code, and a line break becomes a backslash and an n, which keeps
    // the value on one line.
    const Case cases[] = {
        {"/usr/bin/tarvelock", R"("/usr/bin/tarvelock")"},
        {"/home/a b/tarvelock", R"("/home/a b/tarvelock")"},
        {"/tmp/$(rm -rf ~)/`id`", R"("/tmp/\\$(rm -rf ~)/\\`id\\`")"},
        {"/tmp/say \"hi\"", R"("/tmp/say \\"hi\\"")"},
        {"/tmp/back\\slash", R"("/tmp/back\\\\slash")"},
        {"/tmp/100%u", R"("/tmp/100%%u")"},
        {"/tmp/new\nline", R"("/tmp/new\nline")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XdgAutostartLoginItems::execValue(QString::fromUtf8(c.program)), QString::fromUtf8(c.exec))
            << c.program;
}

TEST(XdgAutostartLoginItems, RegisterFailsWhenTheFolderCannotBeMade)
{
    QTemporaryDir config;
    // A file where the autostart folder should be.
    QFile blocker(QDir(config.path()).filePath(QStringLiteral("autostart")));
    // Opening for writing creates the file, and a folder of the same name can then no longer be
    // made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    XdgAutostartLoginItems items(QStringLiteral("/usr/bin/tarvelock"), config.path());
    EXPECT_THROW(items.registerApp(), Error);
    EXPECT_FALSE(items.isEnabled());
}

TEST(XdgAutostartLoginItems, AFullDiskFailsTheRegistrationAndLeavesTheEntryBefore)
{
    for (const bool entryBefore : {true, false}) {
        SCOPED_TRACE(entryBefore ? "an entry before" : "no entry before");
        test::FullFileSystem disk;
        ASSERT_TRUE(disk.isValid());
        std::cout << "full disk: " << disk.kind().toStdString() << std::endl;
        XdgAutostartLoginItems items(QStringLiteral("/opt/Tarvelock/bin/tarvelock"), disk.path());
        QString before;
        if (entryBefore) {
            // The earlier entry names another program path, so its text differs from what the
            // failing registration would write.
            XdgAutostartLoginItems(QStringLiteral("/usr/bin/tarvelock"), disk.path()).registerApp();
            before = readAll(items.entryPath());
        } else {
            // The folder is made while there is still room, so that the failure comes from saving
            // the entry and not from making its folder.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(items.entryPath()).absolutePath()));
        }
        disk.exhaust();

        try {
            items.registerApp();
            ADD_FAILURE() << "the registration reported success";
        } catch (const Error& error) {
            EXPECT_TRUE(
                error.localizedDescription().startsWith(QStringLiteral("The login item could not be saved")))
                << error.localizedDescription().toStdString();
        }
        EXPECT_EQ(items.isEnabled(), entryBefore);
        if (entryBefore)
            EXPECT_EQ(readAll(items.entryPath()), before);
        else
            EXPECT_FALSE(QFile::exists(items.entryPath()));
        // Nothing half-written stays behind.
        const QDir autostart(QFileInfo(items.entryPath()).absolutePath());
        // Hidden files are listed as well, so a leftover temporary file whose name starts with a
        // dot would show.
        EXPECT_EQ(autostart.entryList(QDir::Files | QDir::Hidden),
                  entryBefore ? QStringList{QStringLiteral("tarvelock.desktop")} : QStringList());
    }
}
