#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One run of the client's snapshot mode as its own process, with a HOME and XDG folders of its
// own that must stay empty.
struct SnapshotRun {
    QString scene;
    bool dark = false;
    QString output;
    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    void start(QStringList arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QDir root(home->path());
        for (const char* name : {"config", "data", "state", "cache", "run"}) {
            root.mkpath(QString::fromLatin1(name));
        }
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
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(root.path());
        process->start(QStringLiteral(TARVELOCK_PROGRAM), arguments);
    }

    // Every file below HOME other than OUTPUT.
    QStringList strayFiles() const
    {
        QStringList found;
        QDirIterator walk(home->path(), QDir::Files | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const auto path = walk.next();
            if (QFileInfo(path).absoluteFilePath() !=
                QFileInfo(QDir(home->path()), output).absoluteFilePath())
                found.append(path);
        }
        return found;
    }
};

bool waitForAll(std::vector<SnapshotRun>& runs)
{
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
            QDir(run.home->path()).mkpath(QStringLiteral("shots"));
            // "--dark" counts wherever it stands.
            QStringList arguments{QStringLiteral("--snapshot"), run.scene, run.output};
            if (dark)
                arguments.insert(run.scene.size() % 2 ? 0 : 3, QStringLiteral("--dark"));
            run.start(arguments);
            runs.push_back(std::move(run));
        }
    }
    ASSERT_TRUE(waitForAll(runs));

    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& run = runs[i];
        const auto& scene = scenes[i / 2];
        SCOPED_TRACE(testing::Message() << scene.name << (run.dark ? " dark" : " light"));
        EXPECT_EQ(run.process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process->exitCode(), 0) << run.process->readAllStandardError().toStdString();
        const QImage image(QDir(run.home->path()).filePath(run.output));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), scene.width);
        EXPECT_GT(image.height(), 100);
        const QPoint corners[] = {
            {0, 0}, {image.width() - 1, 0}, {0, image.height() - 1}, {image.width() - 1, image.height() - 1}};
        for (const auto corner : corners) {
            const QRgb seen = image.pixel(corner);
            EXPECT_EQ(qAlpha(seen), 255);
            if (scene.paperCorners) {
                EXPECT_EQ(seen | 0xFF000000u, paper(run.dark))
                    << "at " << corner.x() << "," << corner.y() << ": " << std::hex << seen;
            }
        }
        EXPECT_EQ(run.strayFiles(), QStringList());
    }
}

TEST(SnapshotTest, AFileThatCannotBeWrittenIsAFailureAndLeavesNothing)
{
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
        const auto ours = lines.filter(QRegularExpression(QStringLiteral("^tarvelock: ")));
        ASSERT_EQ(ours.size(), 1) << lines.join(u'|').toStdString();
        EXPECT_TRUE(ours[0].startsWith(QStringLiteral("tarvelock: cannot write ") + run.output))
            << ours[0].toStdString();
        EXPECT_FALSE(QDir(run.home->path()).exists(QStringLiteral("missing")));
        run.output.clear();
        EXPECT_EQ(run.strayFiles(), QStringList());
    }
}

} // namespace
