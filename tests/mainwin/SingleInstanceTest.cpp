#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdint>
#include <cstdlib>

#include "mainwin/ProgramBlock.h"
#include "platform/SingleInstanceLock.h"
#include "tests/support/TempDir.h"
#include "tests/uishared/ScriptedDialogs.h"
#include "uishared/dialogs/InstanceLockFailure.h"

namespace hx {
namespace {

TEST(SingleInstanceLock, SecondAttemptFindsItHeldUntilReleased) {
    auto first = platform::TryAcquireInstanceLock("Hozonix2000");
    ASSERT_TRUE(first.ok());
    ASSERT_FALSE(first->heldElsewhere());
    auto second = platform::TryAcquireInstanceLock("Hozonix2000");
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(second->heldElsewhere());
    auto other = platform::TryAcquireInstanceLock("HX2000SQL");
    ASSERT_TRUE(other.ok());
    EXPECT_FALSE(other->heldElsewhere()) << "each program has its own lock";
    first->lock.reset();
    auto third = platform::TryAcquireInstanceLock("Hozonix2000");
    ASSERT_TRUE(third.ok());
    EXPECT_FALSE(third->heldElsewhere());
}

TEST(SingleInstanceLock, WithoutRuntimeFolderAPrivateTempFolderIsUsed) {
    test::TempDir tmp;
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", tmp.path().c_str(), 1);
    auto folder = platform::InstanceLockFolder();
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(*folder, tmp / ("hx2000-" + std::to_string(getuid())));
    struct stat st {};
    ASSERT_EQ(stat(folder->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    chmod(folder->c_str(), 0777);  // opened to others: someone could hold our lock
    EXPECT_EQ(platform::InstanceLockFolder().error(), EACCES);
    unsetenv("TMPDIR");
}

TEST(SingleInstanceLock, OnlyAFolderOfTheUserThatNobodyElseWritesHoldsTheLock) {
    constexpr std::uint32_t kUser = 1000, kOther = 1001;
    struct Case {
        std::uint32_t mode, owner;
        int refusal;
    };
    const Case cases[] = {
        {S_IFDIR | 0700, kUser, 0},       {S_IFDIR | 0755, kUser, 0},
        {S_IFDIR | 0777, kUser, EACCES},  {S_IFDIR | 0770, kUser, EACCES},
        {S_IFDIR | 01777, kUser, EACCES}, {S_IFDIR | 0700, kOther, EACCES},
        {S_IFDIR | 0700, 0, EACCES},      {S_IFLNK | 0777, kUser, ENOTDIR},
        {S_IFREG | 0600, kUser, ENOTDIR},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::LockFolderRefusal(c.mode, c.owner, kUser), c.refusal)
            << std::oct << c.mode << " of " << std::dec << c.owner;
    }
}

// A runtime folder open to everyone is no place for the lock, and the programs do not run
// unguarded: a second instance could run beside them.
TEST(SingleInstanceProgram, ALockThatCannotBeTakenSafelyMeansNoRun) {
    test::TempDir open;
    ASSERT_EQ(chmod(open.path().c_str(), 0777), 0);
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    setenv("XDG_RUNTIME_DIR", open.path().c_str(), 1);
    EXPECT_EQ(platform::InstanceLockFolder().error(), EACCES);
    EXPECT_EQ(platform::TryAcquireInstanceLock(mainwin::kInstanceName).error(), EACCES);

    for (const QStringList& arguments : {QStringList{"-s"}, QStringList{}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(mainwin::RunMainProgram(arguments, dialogs, {}), 2);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, uishared::UnsafeInstanceLockText(EACCES));
        EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Warning);
    }
    // It ended before making anything.
    EXPECT_FALSE(
        QFile::exists(QString::fromUtf8(std::getenv("XDG_DATA_HOME")) + "/hx2000/Default.hxp"));
    EXPECT_EQ(test::ListTreeText(open.path()), "");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

// The real program finds the lock held (as by a first instance), says so and ends.
TEST(SingleInstanceProgram, SecondInstanceShowsTheMessageAndEnds) {
    auto held = platform::TryAcquireInstanceLock(mainwin::kInstanceName);
    ASSERT_TRUE(held.ok() && !held->heldElsewhere());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");  // the program must pick the offscreen platform itself
    program.setProcessEnvironment(env);
    program.start(HX2000_PROGRAM, {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .contains(QString::fromUtf8(mainwin::kAlreadyRunning)));
    // It ended before making anything: no data folder files.
    EXPECT_FALSE(
        QFile::exists(QString::fromUtf8(std::getenv("XDG_DATA_HOME")) + "/hx2000/Default.hxp"));
}

// Even the box of a second instance carries the application's title, not the executable's name.
TEST(SingleInstanceProgram, TheFirstBoxAlreadyHasTheApplicationTitle) {
    auto held = platform::TryAcquireInstanceLock(mainwin::kInstanceName);
    ASSERT_TRUE(held.ok() && !held->heldElsewhere());
    QCoreApplication::setApplicationName(QStringLiteral("test_mainwin"));
    test::ScriptedDialogs dialogs;
    QString titleAtBox;
    dialogs.onBox = [&](const uishared::BoxRequest&) {
        titleAtBox = QCoreApplication::applicationName();
    };
    EXPECT_EQ(mainwin::RunMainProgram({}, dialogs, {}), 0);
    ASSERT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(mainwin::kAlreadyRunning)});
    EXPECT_EQ(titleAtBox, QStringLiteral("Hozonix2000"));
}

}  // namespace
}  // namespace hx
