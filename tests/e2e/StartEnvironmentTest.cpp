// Both programs started with the environments a shell, `su` or a cron job leaves: where the
// single-instance lock goes, and that a value that would place files beneath the current folder
// is never used. Each run has a /tmp of its own (a private mount namespace), so the lock folder
// the programs fall back to is the test's and can be made unfit on purpose.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/Cp932.h"
#include "platform/SingleInstanceLock.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace hx {
namespace {

using test::Child;

struct Program {
    const char* binary;
    std::vector<std::string> args;  // a start that takes the lock and ends by itself with 0
    const char* lockName;
};

const Program kPrograms[] = {
    {HX2000_BINARY, {"-s"}, "Hozonix2000"},
    {HXOPT_BINARY, {}, "HX2000SQL"},  // without "-no" it warns and ends
};

struct StartEnvironment : ::testing::Test {
    std::unique_ptr<test::TempDir> dir;
    std::string home, tmp, work, errors;
    std::string privateFolder;  // as the programs see it, beneath /tmp

    void SetUp() override {
        // The program's own lock folder is found under /tmp, so every run needs a private mount
        // namespace, and making one needs an effective uid of 0.
        if (geteuid() != 0) GTEST_SKIP() << "a /tmp of its own needs root (a mount namespace)";
        // Not beneath /tmp, which each run has as its own.
        const char* old = std::getenv("TMPDIR");
        // The old value is copied before setenv, because the string getenv returned may be
        // overwritten once TMPDIR is changed.
        const std::string saved = old ? old : "";
        setenv("TMPDIR", "/var/tmp", 1);
        // TMPDIR is /var/tmp only while the TempDir is made, then set back to its old value, or
        // unset if there was none.
        dir = std::make_unique<test::TempDir>();
        old ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
        home = *dir / "home";
        tmp = *dir / "tmp";
        work = *dir / "work";
        errors = *dir / "stderr.txt";
        // Only the folder's name, hx2000-<uid>: on the host it lies at tmp/<name>, and inside a
        // run at /tmp/<name>.
        privateFolder = "hx2000-" + std::to_string(getuid());
        for (const std::string& folder :
             {home + "/.config/hx2000", home + "/.local/share/hx2000", tmp, work, *dir / "src"})
            test::MakeDirs(folder);
        // 01777 is sticky and open to all, the mode of a real /tmp, because tmp is mounted over
        // /tmp in every run.
        chmod(tmp.c_str(), 01777);
        test::WriteFile(*dir / "src/a.txt", "alpha");
        // A run of /bin/true shows that unshare and the bind mount work on this host. If they
        // don't, the test is skipped, not failed.
        Child probe = Run({"/bin/true"}, {"PATH=/usr/bin:/bin"});
        if (!probe.exitedWith(0)) GTEST_SKIP() << "no mount namespace with a /tmp of its own";
        WriteStartupPattern();
    }

    // src/ into dst/, run by "-s".
    void WriteStartupPattern() {
        const std::string pattern = *dir / "P.hxp";
        test::SavePattern(home + "/.config/hx2000", pattern, {*dir / "src/"}, *dir / "dst");
        // The settings file names the pattern under the PatFile value with CRLF line ends, and it
        // is converted to CP932 before it is written.
        const std::string reg =
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]\r\n"
            "\"PatFile\"=\"" +
            pattern + "\"\r\n";
        test::WriteFile(home + "/.config/hx2000/user.reg", *platform::Utf8ToCp932(reg));
    }

    // `command` with exactly `env`, from `work`, with `tmp` as its /tmp.
    Child Run(const std::vector<std::string>& command, const std::vector<std::string>& env) {
        // unshare gives the shell a mount namespace with private propagation, so the bind of tmp
        // over /tmp stays inside the run. The shell then changes to work and execs the command,
        // with "sh" as $0 and the command as "$@".
        std::vector<std::string> argv{
            "/usr/bin/unshare",
            "--mount",
            "--propagation",
            "private",
            "/bin/sh",
            "-c",
            "mount --bind '" + tmp + "' /tmp && cd '" + work + "' && exec \"$@\"",
            "sh"};
        argv.insert(argv.end(), command.begin(), command.end());
        return test::WaitFor(test::Spawn(argv, env, errors));
    }

    // Puts the binary before args. The first test passes program.args, the others pass their own.
    Child Start(const Program& program, const std::vector<std::string>& env,
                const std::vector<std::string>& args) {
        std::vector<std::string> command{program.binary};
        command.insert(command.end(), args.begin(), args.end());
        return Run(command, env);
    }

    // A user's environment, XDG_RUNTIME_DIR as given (none when empty).
    std::vector<std::string> Env(const std::string& runtime) const {
        // Run passes env as the whole environment, so only these variables reach the program.
        // Leaving out XDG_RUNTIME_DIR when runtime is empty is the "no runtime folder" case.
        std::vector<std::string> env{"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                     "XDG_DATA_HOME=" + home + "/.local/share", "LANG=C.UTF-8",
                                     "PATH=/usr/bin:/bin"};
        if (!runtime.empty()) env.push_back("XDG_RUNTIME_DIR=" + runtime);
        return env;
    }

    std::string Errors() const { return test::ReadFile(errors); }
};

TEST_F(StartEnvironment, AnUnfitRuntimeFolderIsPassedOverForThePrivateOneUnlessThatIsUnfitToo) {
    // Where a case's lock must be: in rt, in tmp/hx2000-<uid>, or nowhere, with exit status 2.
    enum class Lock { InRuntime, InPrivate, Refused };
    const struct {
        const char* name;
        std::string runtime;                                   // XDG_RUNTIME_DIR as given
        std::function<void(const std::string&)> runtimeSetUp;  // on the runtime folder
        std::function<void(const std::string&)> privateSetUp;  // on <tmp>/hx2000-<uid>
        Lock lock;
    } cases[] = {
        {"a fit runtime folder",
         *dir / "rt",
         [](auto& f) { chmod(f.c_str(), 0700); },
         {},
         Lock::InRuntime},
        {"a relative runtime folder", "relrt", {}, {}, Lock::InPrivate},
        {"a runtime folder another user owns",
         *dir / "rt",
         [](auto& f) { ASSERT_EQ(chown(f.c_str(), test::kUnprivilegedId, -1), 0); },
         {},
         Lock::InPrivate},
        {"a runtime folder open to all",
         *dir / "rt",
         [](auto& f) { chmod(f.c_str(), 0777); },
         {},
         Lock::InPrivate},
        {"no runtime folder", "", {}, {}, Lock::InPrivate},
        {"the private folder a symlink", *dir / "rt", [](auto& f) { chmod(f.c_str(), 0777); },
         [this](auto& f) {
             // The link's target is written as /tmp/elsewhere because it is followed inside the
             // run, where tmp is /tmp. The target itself is a fit 0700 folder.
             test::MakeDirs(tmp + "/elsewhere");
             chmod((tmp + "/elsewhere").c_str(), 0700);
             ASSERT_EQ(symlink("/tmp/elsewhere", f.c_str()), 0);
         },
         Lock::Refused},
        {"the private folder another user's",
         "",
         {},
         [](auto& f) {
             // The mode is right, but another user owns the folder. The -1 leaves the group as it
             // is.
             test::MakeDirs(f);
             chmod(f.c_str(), 0700);
             ASSERT_EQ(chown(f.c_str(), test::kUnprivilegedId, -1), 0);
         },
         Lock::Refused},
        {"the private folder open to all",
         "relrt",
         {},
         [](auto& f) {
             // The test's own user owns this folder, but mode 0777 lets group and others write.
             test::MakeDirs(f);
             chmod(f.c_str(), 0777);
         },
         Lock::Refused},
    };
    for (const Program& program : kPrograms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program.lockName) + ": " + c.name);
            // Every case starts from the same state, so one case's lock file, symlink or copies
            // can't change the next case.
            std::filesystem::remove_all(tmp);
            std::filesystem::remove_all(*dir / "rt");
            std::filesystem::remove_all(work);
            std::filesystem::remove_all(*dir / "dst");
            test::MakeDirs(tmp);
            chmod(tmp.c_str(), 01777);
            // work/relrt exists with mode 0700, so a relative XDG_RUNTIME_DIR would name a usable
            // folder if it were resolved from the current folder. The cases pass only if no lock
            // is put there.
            test::MakeDirs(work + "/relrt");  // what the relative value would name
            chmod((work + "/relrt").c_str(), 0700);
            test::MakeDirs(*dir / "rt");
            // rt is made for every case, even those with another or no XDG_RUNTIME_DIR, so
            // inRuntime always checks the same place.
            if (c.runtimeSetUp) c.runtimeSetUp(*dir / "rt");
            if (c.privateSetUp) c.privateSetUp(tmp + "/" + privateFolder);

            Child child = Start(program, Env(c.runtime), program.args);
            ASSERT_TRUE(child.exited) << "the program did not end by itself";
            // For example, "/Hozonix2000.lock" for hx2000 and "/HX2000SQL.lock" for hxopt.
            const std::string lockFile = std::string("/") + program.lockName + ".lock";
            const bool inRuntime = std::filesystem::exists(*dir / "rt" + lockFile);
            const bool inPrivate = std::filesystem::exists(tmp + "/" + privateFolder + lockFile);
            // Checked for refused cases too: work may hold only relrt/, so nothing was made
            // through a relative value.
            EXPECT_EQ(test::ListTreeText(work), "relrt/\n") << "nothing beneath the current folder";
            if (c.lock == Lock::Refused) {
                EXPECT_TRUE(child.exitedWith(2)) << WEXITSTATUS(child.status);
                // The message gives the path as the program sees it, /tmp/hx2000-<uid>, not the
                // host's tmp path.
                EXPECT_NE(Errors().find(": single-instance lock in /tmp/" + privateFolder + ": "),
                          std::string::npos)
                    << Errors();
                EXPECT_FALSE(inRuntime || inPrivate);
                // In the symlink case, no lock may appear at the link's target either.
                EXPECT_FALSE(std::filesystem::exists(tmp + "/elsewhere" + lockFile));
                EXPECT_FALSE(std::filesystem::exists(*dir / "dst")) << "nothing ran";
                continue;
            }
            EXPECT_TRUE(child.exitedWith(0)) << WEXITSTATUS(child.status) << " " << Errors();
            EXPECT_EQ(inRuntime, c.lock == Lock::InRuntime);
            EXPECT_EQ(inPrivate, c.lock == Lock::InPrivate);
            // When the program made the private folder itself, lstat must see a real folder, not a
            // link, with no group or other bits.
            if (c.lock == Lock::InPrivate) {
                struct stat st {};
                ASSERT_EQ(lstat((tmp + "/" + privateFolder).c_str(), &st), 0);
                EXPECT_TRUE(S_ISDIR(st.st_mode));
                EXPECT_EQ(st.st_mode & 077, 0u);
            }
        }
    }
}

// The lock of a first instance is found whatever folder the second starts in.
TEST_F(StartEnvironment, ASecondInstanceWithARelativeRuntimeFolderFindsTheFirst) {
    // The test plays the first instance. It holds an exclusive flock on the lock file in the
    // private folder, opened through the host path of the same file.
    const std::string folder = tmp + "/" + privateFolder;
    test::MakeDirs(folder);
    chmod(folder.c_str(), 0700);
    const int held = open((folder + "/Hozonix2000.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    test::MakeDirs(work + "/relrt");
    // relrt names an existing work/relrt. The second instance must still look in
    // /tmp/hx2000-<uid>, find the lock taken, and exit with 2.
    Child child = Start(kPrograms[0], Env("relrt"), {"-s"});
    // Start waits for the child, so the lock is held for the whole second run.
    close(held);
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(2)) << WEXITSTATUS(child.status);
    EXPECT_NE(Errors().find("Hozonix2000は既に起動しています。"), std::string::npos) << Errors();
    EXPECT_FALSE(std::filesystem::exists(*dir / "dst")) << "nothing ran";
    EXPECT_EQ(test::ListTreeText(work), "relrt/\n");
}

TEST_F(StartEnvironment, ARelativeHomeIsRefusedAndNothingIsMadeBeneathTheCurrentFolder) {
    // Neither XDG variable is set, so every location depends on HOME. A relative HOME must stop
    // both programs before any file is made.
    const std::vector<std::string> env{"HOME=relhome", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"};
    const struct {
        const Program& program;
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {kPrograms[0], {}, "hx2000: HOME is not an absolute path (relhome); not started"},
        {kPrograms[0], {"-s"}, "hx2000: HOME is not an absolute path (relhome); not started"},
        {kPrograms[1], {"-no"}, "hxopt: HOME is not an absolute path (relhome); not started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        Child child = Start(c.program, env, c.args);
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(2)) << WEXITSTATUS(child.status);
        EXPECT_NE(Errors().find(c.said), std::string::npos) << Errors();
        EXPECT_EQ(test::ListTreeText(work), "");
        // The private lock folder is missing, which shows the program stopped before it took the
        // lock.
        EXPECT_FALSE(std::filesystem::exists(tmp + "/" + privateFolder))
            << "it ended before the lock";
    }
}

}  // namespace
}  // namespace hx
