/*
 * Runs the built client as a child process and checks its output, its exit code and whether it
 * wrote a picture. ClientRun starts the program in its constructor, in a temporary home of its
 * own, and the tests wait for the process to end before they read its results. Besides the normal
 * answers they cover output that cannot be written and snapshot arguments that look like options.
 */
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

// "--help" and "--version" as a user's shell runs them: on a session with no display, no bus
// and no tray, where starting the client itself would fail.
struct ClientRun {
    // Declared before the process so that it is destroyed after it: the folder must outlast the
    // program running in it.
    QTemporaryDir home;
    QProcess process;

    // `outputFile` takes the standard output in place of the pipe the test reads; with
    // `noFileSize` the process may not write a byte to a file.
    explicit ClientRun(const QStringList& arguments, const QString& outputFile = {}, bool noFileSize = false)
    {
        if (noFileSize) {
            // The modifier runs in the child just before the program is started, so the limit
            // holds for the client and not for the test process.
            process.setChildProcessModifier([] {
                rlimit none{};
                ::getrlimit(RLIMIT_FSIZE, &none);
                // Only the soft limit is lowered; the hard one goes back as it was read. A write
                // beyond the limit raises SIGXFSZ, which by default ends the process.
                none.rlim_cur = 0;
                ::setrlimit(RLIMIT_FSIZE, &none);
            });
        }
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
            environment.remove(QString::fromLatin1(name));
        // Names the X11 plugin, which cannot start without the display removed above, so an answer
        // that depended on it would fail.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        process.setProcessEnvironment(environment);
        // A relative output name such as out.png therefore lands in the temporary home, where the
        // tests look for it.
        process.setWorkingDirectory(home.path());
        if (!outputFile.isEmpty())
            process.setStandardOutputFile(outputFile);
        // The environment, folder and output file apply only when set before this call.
        process.start(QStringLiteral(TARVELOCK_PROGRAM), arguments);
    }

    bool finished() const { return process.state() == QProcess::NotRunning; }
};

// The runs go on side by side and share one time limit; the result is false if one is still
// running when it is over.
bool waitForAll(const std::vector<std::unique_ptr<ClientRun>>& runs)
{
    return tarvelock::test::waitUntil(
        [&] {
            return std::all_of(runs.begin(), runs.end(), [](const auto& run) { return run->finished(); });
        },
        30000);
}

TEST(CommandLineTest, HelpAndVersionPrintToStandardOutputWithoutADisplay)
{
    const QByteArray version = QByteArrayLiteral("tarvelock " TARVELOCK_TEST_VERSION "\n");
    // In the last row --version comes before --help and so decides the answer, and the --dark
    // ahead of both does not get in the way.
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray printed; // empty: the help
    } cases[] = {
        {"--version", {"--version"}, version},
        {"--help", {"--help"}, {}},
        {"the first of the two", {"--dark", "--version", "--help"}, version},
    };
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<ClientRun>> runs;
    for (const auto& row : cases)
        runs.push_back(std::make_unique<ClientRun>(row.arguments));
    ASSERT_TRUE(waitForAll(runs));

    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        auto& process = runs[i]->process;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardError().toStdString(), "");
        const auto out = process.readAllStandardOutput();
        if (cases[i].printed.isEmpty()) {
            EXPECT_TRUE(out.startsWith("Usage: tarvelock [--snapshot SCENE OUTPUT [--dark]]\n"))
                << out.toStdString();
            // Each option must begin a line of its own, indented by two spaces; being mentioned in
            // the usage line is not enough.
            for (const char* option : {"--snapshot SCENE OUTPUT", "--dark", "--help", "--version"})
                EXPECT_TRUE(out.contains(QByteArray("\n  ") + option)) << option;
            EXPECT_TRUE(out.endsWith("\n"));
        } else {
            EXPECT_EQ(out.toStdString(), cases[i].printed.toStdString());
        }
        EXPECT_FALSE(QDir(runs[i]->home.path()).exists(QStringLiteral("out.png")));
    }
}

TEST(CommandLineTest, AnAnswerThatCannotBeWrittenFails)
{
    for (const char* argument : {"--help", "--version"}) {
        SCOPED_TRACE(argument);
        // On Linux /dev/full can be opened but refuses every write as if the disk were full, so
        // the error appears only when the answer is written.
        ClientRun run({QString::fromLatin1(argument)}, QStringLiteral("/dev/full"));
        ASSERT_TRUE(tarvelock::test::waitUntil([&] { return run.finished(); }, 30000));
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process.exitCode(), 1);
        EXPECT_EQ(run.process.readAllStandardError().toStdString(),
                  "tarvelock: cannot write to standard output\n");
    }
}

TEST(CommandLineTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProcess)
{
    QTemporaryDir folder;
    const QString output = QDir(folder.path()).filePath(QStringLiteral("version.txt"));
    // The output goes to a regular file because the size limit does not apply to a pipe.
    ClientRun run({QStringLiteral("--version")}, output, true);
    ASSERT_TRUE(tarvelock::test::waitUntil([&] { return run.finished(); }, 30000));
    // A process ended by the limit's signal would show as CrashExit here.
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process.exitCode(), 1);
    EXPECT_EQ(run.process.readAllStandardError().toStdString(),
              "tarvelock: cannot write to standard output\n");
}

TEST(CommandLineTest, TheSnapshotsOwnArgumentsAreNoOptions)
{
    // The two arguments after --snapshot are the scene and the output, so "--version" is taken as
    // a scene's name: no version is printed, and the picture is written.
    ClientRun run({QStringLiteral("--snapshot"), QStringLiteral("--version"), QStringLiteral("out.png")});
    ASSERT_TRUE(tarvelock::test::waitUntil([&] { return run.finished(); }, 30000));
    EXPECT_EQ(run.process.exitCode(), 0);
    EXPECT_EQ(run.process.readAllStandardOutput().toStdString(), "");
    EXPECT_TRUE(QDir(run.home.path()).exists(QStringLiteral("out.png")));
}

} // namespace
