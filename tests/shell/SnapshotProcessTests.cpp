/*
 * Runs the real client program in snapshot mode and judges it from outside, by its exit code, its
 * messages, the picture it wrote and the files it left. Each run has its own temporary HOME, which
 * is also its working folder, so relative output paths land there and runs can go side by side.
 * The tests start their runs first, wait for them together and then look at the results. The last
 * test watches a running client through /proc to see that it refuses core dumps.
 */
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One run of the client's snapshot mode as its own process, with a HOME and XDG folders of its
// own that must stay empty.
struct SnapshotRun {
    // A record for the checks: start() reads neither the scene, `dark` nor the output, so the
    // caller has to pass matching arguments. `output` is relative to HOME.
    QString scene;
    bool dark = false;
    QString output;
    // The locale variables the run gets in place of the session's, when set.
    std::optional<QStringList> locale;
    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    // Pointers keep the run movable into a vector while the process is going; a QProcess can't be
    // moved itself. Being declared after `home`, the process is destroyed before its folder is
    // removed.
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    void start(QStringList arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QDir root(home->path());
        for (const char* name : {"config", "data", "state", "cache", "run"}) {
            root.mkpath(QString::fromLatin1(name));
        }
        // A runtime folder is expected to be open to its owner alone.
        QFile::setPermissions(root.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("HOME"), root.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), root.filePath(QStringLiteral("state")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
        // Snapshots are drawn off screen whatever the session offers.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // A client that kept these two settings would have to find an X server at display 4711 and
        // would normally fail to start.
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
        if (locale) {
            // All four go, since a LC_ALL or LANGUAGE left over from the session would outrank the
            // LANG that a test sets.
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
                environment.remove(QString::fromLatin1(name));
            for (const auto& variable : *locale)
                environment.insert(variable.section(QLatin1Char('='), 0, 0),
                                   variable.section(QLatin1Char('='), 1));
        }
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(root.path());
        // Returns without waiting for the end, which lets several runs overlap; waitForAll()
        // collects them.
        process->start(QStringLiteral(TARVELOCK_PROGRAM), arguments);
    }

    // Every file below HOME other than OUTPUT.
    QStringList strayFiles() const
    {
        QStringList found;
        // Folders aren't listed, so the ones made by start() don't count as left behind.
        QDirIterator walk(home->path(), QDir::Files | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const auto path = walk.next();
            // Both sides are made absolute, because `output` is relative to HOME while the walk
            // gives full paths.
            if (QFileInfo(path).absoluteFilePath() !=
                QFileInfo(QDir(home->path()), output).absoluteFilePath())
                found.append(path);
        }
        return found;
    }
};

bool waitForAll(std::vector<SnapshotRun>& runs)
{
    // One limit covers all the runs together. False means that at least one was still going when
    // it ran out.
    return tarvelock::test::waitUntil(
        [&] {
            for (const auto& run : runs) {
                if (run.process->state() != QProcess::NotRunning)
                    return false;
            }
            return true;
        },
        60000);
}

// The soft and hard limits of a process's core file size, as /proc shows them ("0 unlimited").
QString coreFileLimit(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return QString();
    for (const auto& line : QString::fromLatin1(limits.readAll()).split(u'\n')) {
        // The name and its padding take 26 characters. From "0   unlimited   bytes" behind them,
        // simplified() leaves single spaces and the first two words give "0 unlimited".
        if (line.startsWith(QStringLiteral("Max core file size")))
            return line.mid(26).simplified().section(u' ', 0, 1);
    }
    return QString();
}

// The kernel hands the files of a process that opted out of core dumps to root; those of any
// other process belong to its user. A client of root's would own them either way, so a test
// run by root starts the client as this user.
constexpr uid_t plainUser = 65534;

uid_t procOwner(qint64 pid)
{
    struct stat seen {};
    // Gives uid_t(-1) when the process is gone, which matches no user the tests compare with.
    if (::stat(QStringLiteral("/proc/%1/status").arg(pid).toLocal8Bit().constData(), &seen) != 0)
        return uid_t(-1);
    return seen.st_uid;
}

void becomePlainUser()
{
    // Does nothing unless run by root. Groups and group id change before the user id, as the right
    // to do so is lost with it. Failure ends the process, so this belongs in a forked child only.
    if (::getuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(plainUser) != 0 || ::setuid(plainUser) != 0))
        ::_exit(3);
}

// Whether that user may run `program`: not where a folder above it is closed to others, as
// root's home is for a checkout there.
bool plainUserCanRun(const char* program)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Done in a child because the change can't be undone. access() judges by the real user id,
        // which setuid() has changed as well for root.
        becomePlainUser();
        ::_exit(::access(program, X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    // A failed fork must not reach waitpid(), where -1 would mean any child of the test.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

QRgb paper(bool dark)
{
    return dark ? qRgb(0x19, 0x19, 0x19) : qRgb(0xFF, 0xFF, 0xFF);
}

TEST(SnapshotTest, EveryScenePaintsItsViewOnPaperInLightAndDark)
{
    struct Scene {
        const char* name;
        int width;
        // The sign-in view's stage covers the paper all the way to the edges.
        bool paperCorners;
    };
    // Scene names differ by case: "settings" is 520 wide, "Settings" 620.
    const Scene scenes[] = {
        {"signed-out", 620, true}, {"disconnected", 620, true}, {"sign-in", 520, false},
        {"settings", 520, true},   {"Settings", 620, true},     {"connected", 620, true},
    };
    std::vector<SnapshotRun> runs;
    for (const auto& scene : scenes) {
        for (const bool dark : {false, true}) {
            SnapshotRun run;
            run.scene = QString::fromLatin1(scene.name);
            run.dark = dark;
            run.output =
                QStringLiteral("shots/%1%2.png").arg(run.scene, dark ? QStringLiteral("-dark") : QString());
            // The client doesn't make missing folders for its output, so this one has to be there
            // before it starts.
            QDir(run.home->path()).mkpath(QStringLiteral("shots"));
            // "--dark" counts wherever it stands.
            QStringList arguments{QStringLiteral("--snapshot"), run.scene, run.output};
            // Tries both ends without more runs: "sign-in" has 7 letters and gets the word in
            // front, "settings" has 8 and gets it after the output.
            if (dark)
                arguments.insert(run.scene.size() % 2 ? 0 : 3, QStringLiteral("--dark"));
            run.start(arguments);
            runs.push_back(std::move(run));
        }
    }
    ASSERT_TRUE(waitForAll(runs));

    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& run = runs[i];
        // Two runs were started per scene, light then dark, so run 7 is the dark one of scene 3.
        const auto& scene = scenes[i / 2];
        SCOPED_TRACE(testing::Message() << scene.name << (run.dark ? " dark" : " light"));
        EXPECT_EQ(run.process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process->exitCode(), 0) << run.process->readAllStandardError().toStdString();
        const QImage image(QDir(run.home->path()).filePath(run.output));
        // Stops here, as the size and corners of an unread picture mean nothing.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), scene.width);
        EXPECT_GT(image.height(), 100);
        const QPoint corners[] = {
            {0, 0}, {image.width() - 1, 0}, {0, image.height() - 1}, {image.width() - 1, image.height() - 1}};
        for (const auto corner : corners) {
            const QRgb seen = image.pixel(corner);
            EXPECT_EQ(qAlpha(seen), 255);
            if (scene.paperCorners) {
                // Alpha was checked above and is filled in here, so this compares colour alone.
                EXPECT_EQ(seen | 0xFF000000u, paper(run.dark))
                    << "at " << corner.x() << "," << corner.y() << ": " << std::hex << seen;
            }
        }
        EXPECT_EQ(run.strayFiles(), QStringList());
    }
}

// The snapshot speaks the language the environment asks for, as the client does.
TEST(SnapshotTest, TheLanguageComesFromTheEnvironment)
{
    // The checks below go by position in this list. The second entry asks for German through
    // LANGUAGE only, the third through LANG, and both have to give the same picture.
    const std::vector<QStringList> locales{
        {QStringLiteral("LANG=C.UTF-8")},
        {QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LANGUAGE=de")},
        {QStringLiteral("LANG=de_DE.UTF-8")},
        {QStringLiteral("LANG=ar_EG.UTF-8")},
    };
    std::vector<SnapshotRun> runs;
    for (const auto& locale : locales) {
        SnapshotRun run;
        run.scene = QStringLiteral("connected");
        run.output = QStringLiteral("connected.png");
        run.locale = locale;
        run.start({QStringLiteral("--snapshot"), run.scene, run.output});
        runs.push_back(std::move(run));
    }
    ASSERT_TRUE(waitForAll(runs));
    std::vector<QImage> images;
    for (const auto& run : runs) {
        EXPECT_EQ(run.process->exitCode(), 0) << run.process->readAllStandardError().toStdString();
        images.emplace_back(QDir(run.home->path()).filePath(run.output));
        ASSERT_FALSE(images.back().isNull());
    }
    EXPECT_NE(images[0], images[1]) << "LANGUAGE=de drew the English panel";
    // Compares every pixel, so it also relies on two runs with the same catalog drawing the same.
    EXPECT_EQ(images[1], images[2]) << "LANGUAGE and LANG chose different catalogs";
    EXPECT_NE(images[0], images[3]) << "Arabic drew the English panel";
    EXPECT_NE(images[2], images[3]);
}

TEST(SnapshotTest, AFileThatCannotBeWrittenIsAFailureAndLeavesNothing)
{
    // One path has no folder to go into, the other names a folder, namely HOME itself.
    const char* const outputs[] = {"missing/folder/out.png", "."};
    std::vector<SnapshotRun> runs;
    for (const auto* output : outputs) {
        SnapshotRun run;
        run.output = QString::fromLatin1(output);
        run.start({QStringLiteral("--snapshot"), QStringLiteral("signed-out"), run.output});
        runs.push_back(std::move(run));
    }
    ASSERT_TRUE(waitForAll(runs));
    for (auto& run : runs) {
        SCOPED_TRACE(run.output.toStdString());
        EXPECT_EQ(run.process->exitStatus(), QProcess::NormalExit);
        EXPECT_NE(run.process->exitCode(), 0);
        const auto lines = QString::fromLocal8Bit(run.process->readAllStandardError()).split(u'\n');
        // Libraries may print lines of their own; exactly one has to come from the client, and it
        // must name the output as it was given.
        const auto ours = lines.filter(QRegularExpression(QStringLiteral("^tarvelock: ")));
        ASSERT_EQ(ours.size(), 1) << lines.join(u'|').toStdString();
        EXPECT_TRUE(ours[0].startsWith(QStringLiteral("tarvelock: cannot write ") + run.output))
            << ours[0].toStdString();
        EXPECT_FALSE(QDir(run.home->path()).exists(QStringLiteral("missing")));
        // With no output named, strayFiles() leaves nothing out, so even a partly written file
        // would be listed.
        run.output.clear();
        EXPECT_EQ(run.strayFiles(), QStringList());
    }
}

TEST(ClientProcessTest, RefusesCoreDumps)
{
#ifdef TARVELOCK_SANITIZE
    GTEST_SKIP() << "the sanitizer build keeps core dumps for its leak check";
#endif
    if (::getuid() == 0 && !plainUserCanRun(TARVELOCK_PROGRAM))
        GTEST_SKIP() << "run by root, and user " << plainUser << " cannot reach " << TARVELOCK_PROGRAM
                     << ": a folder above it is closed to other users";
    const uid_t user = ::getuid() == 0 ? plainUser : ::getuid();
    // An ordinary process of the same user owns its files.
    const pid_t ordinary = ::fork();
    if (ordinary == 0) {
        becomePlainUser();
        // Changing the user made it undumpable; the program a client runs is dumpable again.
        ::prctl(PR_SET_DUMPABLE, 1);
        ::pause();
        ::_exit(0);
    }
    // The control for the check further down: it shows that a dumpable process of this user isn't
    // owned by root in /proc. It waits because the child first has to change its user.
    EXPECT_TRUE(tarvelock::test::waitUntil([&] { return procOwner(ordinary) == user; }));
    ::kill(ordinary, SIGKILL);
    ::waitpid(ordinary, nullptr, 0);

    SnapshotRun run;
    run.output = QStringLiteral("shot.png");
    if (::getuid() == 0) {
        // The test's own temporary folder is closed to that user.
        run.home = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/tarvelock-dumps-XXXXXX"));
        const QDir root(run.home->path());
        // Made here, before start(), so that they can be handed to the other user; start() then
        // finds them in place. "." is the home itself.
        for (const char* name : {".", "config", "data", "state", "cache", "run"}) {
            root.mkpath(QString::fromLatin1(name));
            ASSERT_EQ(
                ::chown(QFile::encodeName(root.filePath(QString::fromLatin1(name))).constData(), user, user),
                0);
        }
    }
    // Runs in the child between fork and exec, so the client is that user from its first
    // instruction while the test stays root.
    run.process->setChildProcessModifier(becomePlainUser);
    run.start({QStringLiteral("--snapshot"), QStringLiteral("signed-out"), run.output});
    ASSERT_TRUE(run.process->waitForStarted());
    const auto pid = run.process->processId();
    // The limits are set right after the opt-out, first thing in main.
    EXPECT_TRUE(
        tarvelock::test::waitUntil([&] { return coreFileLimit(pid) == QStringLiteral("0 0"); }, 20000))
        << coreFileLimit(pid).toStdString();
    // Needs no wait: the limits were seen at zero, and the opt-out comes before them.
    EXPECT_EQ(procOwner(pid), uid_t(0));
    // Refusing core dumps must not keep the snapshot from being finished.
    EXPECT_TRUE(run.process->waitForFinished(60000));
    EXPECT_EQ(run.process->exitCode(), 0) << run.process->readAllStandardError().toStdString();
}

} // namespace
