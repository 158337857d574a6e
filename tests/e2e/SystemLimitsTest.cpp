// `hx2000 -s` under the limits a user or a cron job can set (ulimit) and with standard error a
// pipe nobody reads: each run goes to its end, with a line for what could not be done, the
// log's end line and an exit status that tells, never a death by signal or abort.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;

#if defined(__SANITIZE_ADDRESS__)
// True under AddressSanitizer, seen through GCC's macro or Clang's __has_feature. It skips the
// address-space case.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Starts `argv` with exactly `env`, standard error on `errorFd`, no other descriptor of ours,
// and the soft and hard limit `limit` on `resource` (none when `resource` is negative).
pid_t SpawnLimited(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   int errorFd, int resource, rlim_t limit) {
    // Both arrays are built before fork, so the child needs no allocation.
    std::vector<char*> args = test::ExecArray(argv);
    std::vector<char*> envp = test::ExecArray(env);
    const pid_t pid = fork();
    // A failed fork returns 0 to the caller, whose ASSERT_GT then fails.
    if (pid != 0) return pid < 0 ? 0 : pid;
    // Only async-signal-safe calls in the child of a threaded process.
    if (dup2(errorFd, 2) < 0) _exit(126);
    // Closes every descriptor from 3 up, so only 0, 1 and 2 reach the program.
    syscall(SYS_close_range, 3u, ~0u, 0u);
    // The soft and hard limits are equal, so the program can't raise the soft limit past what the
    // case set.
    const rlimit bound{limit, limit};
    if (resource >= 0 && setrlimit(static_cast<__rlimit_resource_t>(resource), &bound) != 0)
        _exit(126);
    execve(args[0], args.data(), envp.data());
    _exit(127);
}

struct SystemLimits : test::ProgramSandbox {
    std::string pattern = dir / "日次.hxp";
    std::string dst = dir / "dst/";

    void SetUp() override {
        ProgramSandbox::SetUp();
        WriteSettings(pattern, "\"logflg\"=\"1\"\r\n");
    }

    // Subfolders are on and askBeforeDelete is true in every case. Only sync varies.
    void SavePattern(const std::vector<std::string>& sources, bool sync) {
        ProgramSandbox::SavePattern(pattern, sources, dir / "dst", [&](common::Pattern& p) {
            p.options.subfolders = true;
            p.options.sync = sync;
            p.options.askBeforeDelete = true;
        });
    }

    // `count` small files in folders of 500 below src/many/.
    void ManyFiles(int count) {
        // Example: i=1234 goes to src/many/d2/f1234.txt with the text "file 1234". 3,000 files
        // fill d0 to d5.
        for (int i = 0; i < count; ++i) {
            if (i % 500 == 0) test::MakeDirs(dir / ("src/many/d" + std::to_string(i / 500)));
            test::WriteFile(
                dir / ("src/many/d" + std::to_string(i / 500) + "/f" + std::to_string(i) + ".txt"),
                "file " + std::to_string(i));
        }
    }

    // Stops at the first copy that is missing or differs, and adds one failure that names it.
    bool HasCopies(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name =
                "many/d" + std::to_string(i / 500) + "/f" + std::to_string(i) + ".txt";
            if (test::ReadFile(dst + name) != "file " + std::to_string(i)) {
                ADD_FAILURE() << name << " not copied";
                return false;
            }
        }
        return true;
    }

    std::string Log(const char* name) { return test::Masked(test::ReadFile(logs + name)); }
};

struct LimitCase {
    const char* name;
    int resource;  // negative: none
    rlim_t limit;
    bool stderrUnread;  // standard error a pipe whose reader has gone
    std::function<void(SystemLimits&)> prepare;
    int exitStatus;  // -1: 0 when everything was copied, else 1 with error lines
    std::function<void(SystemLimits&)> check;
};

TEST_F(SystemLimits, ARunUnderALimitEndsWithItsLinesAndItsEndLine) {
    const LimitCase cases[] = {
        {"standard error a pipe nobody reads, and a deletion question", -1, 0, true,
         [](SystemLimits& t) {
             test::MakeDirs(t.dir / "src2");
             test::MakeDirs(t.dst);
             test::WriteFile(t.dir / "src2/two.txt", "two");
             test::WriteFile(t.dst + "orphan.txt", "kept");
             t.SavePattern({t.dir / "src/", t.dir / "src2/"}, true);
         },
         1,
         [](SystemLimits& t) {
             EXPECT_EQ(test::ReadFile(t.dst + "two.txt"), "two") << "the second source";
             EXPECT_EQ(test::ReadFile(t.dst + "orphan.txt"), "kept") << "nobody said yes";
             EXPECT_NE(
                 t.Log("HX20Err.log").find("Error:32 標準エラー出力への書き込み --- Broken pipe"),
                 std::string::npos)
                 << t.Log("HX20Err.log");
         }},
        {"a file-size limit of 1 MiB and a source file of 4 MiB", RLIMIT_FSIZE, 1 << 20, false,
         [](SystemLimits& t) {
             test::WriteFile(t.dir / "src/big.bin", std::string(4 << 20, 'b'));
             test::MakeDirs(t.dst);
             // An older copy in dst that must stay as it was when the 4 MiB file can't be written.
             test::PlaceFile(t.dst + "big.bin", "old copy", 946684800);
             t.SavePattern({t.dir / "src/"}, false);
         },
         1,
         [](SystemLimits& t) {
             EXPECT_EQ(test::ReadFile(t.dst + "big.bin"), "old copy");
             EXPECT_EQ(test::ReadFile(t.dst + "sub/b.txt"), "beta") << "files after it";
             EXPECT_NE(t.Log("HX20Err.log")
                           .find("Error:27 " + t.dir / "src/big.bin --> " + t.dst +
                                 "big.bin --- File too large"),
                       std::string::npos)
                 << t.Log("HX20Err.log");
             // No leftover file with ".hx2000-" in its name may remain in dst after the failed
             // write.
             EXPECT_EQ(test::ListTreeText(t.dst).find(".hx2000-"), std::string::npos);
         }},
        {"32 descriptors and 3,000 files", RLIMIT_NOFILE, 32, false,
         [](SystemLimits& t) {
             // Exit 0 is required, so with only 32 descriptors the 3,000 copies must not keep
             // files open as the run goes.
             t.ManyFiles(3000);
             t.SavePattern({t.dir / "src/"}, false);
         },
         0, [](SystemLimits& t) { EXPECT_TRUE(t.HasCopies(3000)); }},
        {"300,000 KB of address space and 3,000 files", RLIMIT_AS, 300000ul << 10, false,
         [](SystemLimits& t) {
             t.ManyFiles(3000);
             t.SavePattern({t.dir / "src/"}, false);
         },
         -1,
         [](SystemLimits& t) {
             // Under this limit, copying every file or writing error lines are both accepted. Only
             // a clean log demands all 3,000 copies.
             if (t.Log("HX20Err.log").find("Error:") == std::string::npos) {
                 EXPECT_TRUE(t.HasCopies(3000));
             }
         }},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.resource == RLIMIT_AS && kAddressSanitizer) {
            // The sanitizer's shadow memory does not fit any such limit.
            continue;
        }
        // dst and logs are cleared so each case's tree and log lines are its own.
        std::filesystem::remove_all(dst);
        std::filesystem::remove_all(logs);
        c.prepare(*this);
        int pipeEnds[2] = {-1, -1};
        int errorFd = -1;
        if (c.stderrUnread) {
            // The read end is closed at once, so writes to standard error fail with EPIPE.
            // O_CLOEXEC keeps both ends from other children, and the child's dup2 gives descriptor
            // 2 without that flag.
            ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
            close(pipeEnds[0]);
            errorFd = pipeEnds[1];
        } else {
            errorFd =
                open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            ASSERT_GE(errorFd, 0);
        }
        const pid_t pid = SpawnLimited({HX2000_BINARY, "-s"}, Env(), errorFd, c.resource, c.limit);
        // The parent's copy is closed after the spawn. With the pipe, this leaves no reader and
        // the child as the only writer.
        close(errorFd);
        ASSERT_GT(pid, 0);
        const Child child = test::WaitFor(pid);
        // A death by signal or a run that never ends counts as one failure, and the case's other
        // checks are skipped.
        if (!child.exited || !WIFEXITED(child.status)) {
            ADD_FAILURE() << (child.exited
                                  ? "ended by signal " + std::to_string(WTERMSIG(child.status))
                                  : "did not end by itself");
            continue;
        }
        const bool errorLines = Log("HX20Err.log").find("Error:") != std::string::npos;
        // A case with -1 takes its status from the log: 1 if HX20Err.log has an "Error:" line,
        // otherwise 0.
        const int expected = c.exitStatus >= 0 ? c.exitStatus : errorLines ? 1 : 0;
        EXPECT_EQ(WEXITSTATUS(child.status), expected) << test::ReadFile(dir / "stderr.txt");
        // Every case, whatever its status, must have written the end line to HX2000.log.
        EXPECT_NE(Log("HX2000.log").find("【日次】 ---- 処理終了 ---- T　エラー数 "),
                  std::string::npos)
            << Log("HX2000.log");
        c.check(*this);
    }
}

}  // namespace
}  // namespace hx
