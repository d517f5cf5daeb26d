#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool isInside(const QString& path, const QString& folder)
{
    const QString clean = QDir::cleanPath(path);
    const QString root = QDir::cleanPath(folder);
    return clean == root || clean.startsWith(root + QLatin1Char('/'));
}

// Every place a program here writes to, by variable and as Qt resolves it, is inside the
// test's own home, and the home is not the user's.
TEST(TestHome, EveryUserFolderIsInsideAFreshHome)
{
    const QString home = qEnvironmentVariable("HOME");
    ASSERT_FALSE(home.isEmpty());
    EXPECT_TRUE(QFileInfo(home).fileName().startsWith(QLatin1String("tarvelock-test."))) << qPrintable(home);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR", "TMPDIR"}) {
        SCOPED_TRACE(name);
        const QString folder = qEnvironmentVariable(name);
        EXPECT_TRUE(isInside(folder, home)) << qPrintable(folder);
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    for (const auto location :
         {QStandardPaths::HomeLocation, QStandardPaths::ConfigLocation, QStandardPaths::GenericDataLocation,
          QStandardPaths::CacheLocation, QStandardPaths::RuntimeLocation, QStandardPaths::TempLocation}) {
        SCOPED_TRACE(int(location));
        EXPECT_TRUE(isInside(QStandardPaths::writableLocation(location), home))
            << qPrintable(QStandardPaths::writableLocation(location));
    }
    struct stat runtime {};
    ASSERT_EQ(stat(qPrintable(qEnvironmentVariable("XDG_RUNTIME_DIR")), &runtime), 0);
    EXPECT_EQ(runtime.st_mode & 0777, 0700u);
    EXPECT_FALSE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        << "the user's own bus is out of reach";
}

// One run of the wrapper, seen from outside: it hands its status back and leaves nothing behind,
// neither in its own folder nor in the home it was started from.
TEST(TestHome, TheWrapperKeepsTheStatusAndRemovesItsFolder)
{
    const QDir outer(qEnvironmentVariable("HOME"));
    const QStringList before = outer.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QProcess run;
    run.start(QStringLiteral(TARVELOCK_TEST_HOME_COMMAND),
              {QStringLiteral("sh"), QStringLiteral("-c"),
               QStringLiteral("printf %s \"$HOME\"; touch \"$XDG_STATE_HOME/left\" \"$XDG_CONFIG_HOME/left\" "
                              "\"$TMPDIR/left\"; exit 3")});
    ASSERT_TRUE(run.waitForFinished(10'000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 3);
    const QString innerHome = QString::fromUtf8(run.readAllStandardOutput());
    ASSERT_FALSE(innerHome.isEmpty());
    EXPECT_NE(QDir::cleanPath(innerHome), QDir::cleanPath(outer.path()));
    EXPECT_FALSE(QFileInfo::exists(innerHome)) << "the wrapper left " << qPrintable(innerHome);
    EXPECT_EQ(outer.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

} // namespace
