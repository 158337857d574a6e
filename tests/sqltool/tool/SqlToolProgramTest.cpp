// The real program, started as the main program or a user would start it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <filesystem>

#include "common/paths/DataFolder.h"
#include "common/settings/SettingsStore.h"
#include "platform/SingleInstanceLock.h"
#include "sqltool/SqlToolMain.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

// Stays -1 only if a Finish never fills it.
struct RunResult {
    int exitCode = -1;
    QString errors;
};

// Starts the built program named by HXOPT_PROGRAM with the display variables removed, so it has no
// display to reach.
void Start(QProcess& program, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");  // the program must pick the offscreen platform itself
    program.setProcessEnvironment(env);
    program.start(HXOPT_PROGRAM, arguments);
}

// Waits up to 60 seconds. A timeout or crash is reported but still returns the exit code and all
// standard error text.
RunResult Finish(QProcess& program) {
    EXPECT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
}

// Relative to ProgramFolder; the tests prepend it.
const std::string kListPath = "hxopt.hxo";

// Without arguments the program prints the start-up message and exits with 0. With "-no" while
// this test holds the single-instance lock, it exits with 0 and prints nothing. Neither run may
// create the list file or user.reg.
TEST(SqlToolProgram, StartUpWithoutArgumentsOrAsSecondInstanceEndsWithoutATrace) {
    const std::string list = common::ProgramFolder() + kListPath;
    const std::string store = common::SettingsStore::UserFolder() + "/user.reg";
    {
        QProcess program;
        Start(program, {});
        const RunResult result = Finish(program);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.errors.contains("Hozonix2000 Ver1.20以降から起動して下さい。"));
    }
    {
        // Holding the lock in this process makes the started program see it held elsewhere.
        auto held = platform::TryAcquireInstanceLock(sqltool::kSqlInstanceName);
        ASSERT_TRUE(held.ok() && !held->heldElsewhere());
        QProcess program;
        Start(program, {"-no"});
        const RunResult result = Finish(program);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_FALSE(result.errors.contains("Hozonix2000")) << "it ends silently";
    }
    EXPECT_FALSE(std::filesystem::exists(list));
    EXPECT_FALSE(std::filesystem::exists(store));
}

// A lock that cannot be had (here a folder in the lock file's place) could let a second
// instance run beside this one.
TEST(SqlToolProgram, ALockThatCannotBeTakenSafelyMeansNoStart) {
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    // A directory standing at the lock file's path means the lock cannot be taken. The program
    // must then exit with 2 and name the runtime folder, and leave that folder with nothing but
    // this directory.
    test::MakeDirs(runtime + "/" + sqltool::kSqlInstanceName + ".lock/");
    QProcess program;
    Start(program, {"-no"});
    const RunResult result = Finish(program);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.errors.contains(
        QString::fromStdString("hxopt: single-instance lock in " + runtime + ": ")))
        << result.errors.toStdString();
    EXPECT_FALSE(std::filesystem::exists(common::ProgramFolder() + kListPath));
    EXPECT_EQ(test::ListTreeText(runtime), "HX2000SQL.lock/\n");
}

TEST(SqlToolProgram, ASessionEndClosesItAsTheExitCommandDoes) {
    const std::string list = common::ProgramFolder() + kListPath;
    QProcess program;
    Start(program, {"-no"});
    // The list file is read last in the start-up: once it exists the window stands.
    QDeadlineTimer deadline(30000);
    // Polls every 20 ms for up to 30 seconds.
    while (!std::filesystem::exists(list) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(std::filesystem::exists(list));
    // SIGTERM stands for the session ending. Exit code 0 and a saved SqlToolTop show it closed the
    // way the exit command does.
    kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const RunResult result = Finish(program);
    EXPECT_EQ(result.exitCode, 0);
    common::SettingsStore store(common::SettingsStore::UserFolder());
    EXPECT_TRUE(store.OpenKey("Window\\Sql").ReadInteger("SqlToolTop").ok())
        << "the settings were saved";
}

}  // namespace
}  // namespace hx
