#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdint>
#include <cstdlib>
#include <functional>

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

// The runtime folder holds the lock only when it is fit; else the private folder in the
// temporary root does, and only when that is fit too is there none.
TEST(SingleInstanceLock, AnUnfitRuntimeFolderIsPassedOverForAPrivateTempFolder) {
    enum Place { Runtime, Private, None };
    const std::string privateName = "hx2000-" + std::to_string(getuid());
    const struct {
        const char* name;
        bool relative;                                    // the runtime value is relative
        std::function<void(const std::string&)> runtime;  // on the runtime folder
        std::function<void(const std::string&)> temp;     // on the private folder
        Place place;
    } cases[] = {
        {"a fit runtime folder", false, [](auto& f) { chmod(f.c_str(), 0700); }, {}, Runtime},
        {"a relative runtime folder", true, {}, {}, Private},
        {"a runtime folder open to all",
         false,
         [](auto& f) { chmod(f.c_str(), 0777); },
         {},
         Private},
        {"a runtime folder of another user",
         false,
         [](auto& f) { ASSERT_EQ(chown(f.c_str(), 1, -1), 0); },
         {},
         Private},
        {"a runtime value that names a file",
         false,
         [](auto& f) {
             rmdir(f.c_str());
             test::WriteFile(f, "");
         },
         {},
         Private},
        {"the private folder a symlink to a fit one",
         true,
         {},
         [](auto& f) {
             test::MakeDirs(f + ".real");
             chmod((f + ".real").c_str(), 0700);
             ASSERT_EQ(symlink((f + ".real").c_str(), f.c_str()), 0);
         },
         None},
        {"the private folder open to all",
         true,
         {},
         [](auto& f) {
             test::MakeDirs(f);
             chmod(f.c_str(), 0777);
         },
         None},
        {"the private folder another user's",
         true,
         {},
         [](auto& f) {
             test::MakeDirs(f);
             chmod(f.c_str(), 0700);
             ASSERT_EQ(chown(f.c_str(), 1, -1), 0);
         },
         None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (getuid() != 0 && (std::string(c.name).find("another") != std::string::npos)) continue;
        test::TempDir tmp, runtime;
        const std::string runtimePath = runtime / "run";
        test::MakeDirs(runtimePath);
        if (c.runtime) c.runtime(runtimePath);
        const std::string privatePath = tmp / privateName;
        if (c.temp) c.temp(privatePath);
        // A relative value names a fit folder beneath the current one, which must not count.
        test::MakeDirs("relrt");
        const char* value = c.relative ? "relrt" : runtimePath.c_str();
        auto folder = platform::InstanceLockFolder(value, tmp.path());
        switch (c.place) {
            case Runtime:
                ASSERT_TRUE(folder.ok());
                EXPECT_EQ(*folder, runtimePath);
                break;
            case Private: {
                ASSERT_TRUE(folder.ok()) << folder.error();
                EXPECT_EQ(*folder, privatePath);
                struct stat st {};
                ASSERT_EQ(lstat(privatePath.c_str(), &st), 0);
                EXPECT_TRUE(S_ISDIR(st.st_mode));
                EXPECT_EQ(st.st_mode & 0777, 0700u);
                break;
            }
            case None:
                EXPECT_EQ(folder.error(), EACCES);
                break;
        }
    }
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

// A lock that cannot be had in its folder (here a folder in the lock file's place) is no
// lock, and the programs do not run unguarded: a second instance could run beside them.
TEST(SingleInstanceProgram, ALockThatCannotBeTakenSafelyMeansNoRun) {
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    test::MakeDirs(runtime + "/" + mainwin::kInstanceName + ".lock/");
    EXPECT_EQ(platform::TryAcquireInstanceLock(mainwin::kInstanceName).error(), EISDIR);

    for (const QStringList& arguments : {QStringList{"-s"}, QStringList{}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(mainwin::RunMainProgram(arguments, dialogs, {}), 2);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, uishared::UnsafeInstanceLockText(EISDIR));
        EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Warning);
    }
    // It ended before making anything.
    EXPECT_FALSE(
        QFile::exists(QString::fromUtf8(std::getenv("XDG_DATA_HOME")) + "/hx2000/Default.hxp"));
    EXPECT_EQ(test::ListTreeText(runtime), "Hozonix2000.lock/\n");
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
