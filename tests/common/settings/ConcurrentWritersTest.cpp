/*
 * Runs several processes against one settings store folder from StoreFixture to check its writes
 * when they overlap. Spawn forks a child that runs a lambda and reports success through its exit
 * status, and ExitStatusOf turns the waited status into a number. One test lets two children write
 * a thousand values each at the same moment and counts values lost. The other kills a writer at
 * random moments and checks that the file still decodes, parses and holds every value reported
 * written.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "common/settings/ProgramSettings.h"
#include "common/settings/RegFileFormat.h"
#include "common/settings/SettingsStore.h"
#include "platform/Cp932.h"
#include "tests/common/settings/StoreFixture.h"

namespace hx::common {

namespace {

// Runs `work` in a child process, which ends with status 0 when it returns true.
pid_t Spawn(const std::function<bool()>& work) {
    const pid_t pid = fork();
    // _exit ends the child at once, without exit handlers or a return into the test framework.
    if (pid == 0) _exit(work() ? 0 : 1);
    return pid;
}

int ExitStatusOf(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A normal end gives its exit code, and a killed child gives 128 plus the signal number. A
    // failed wait gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Name(char writer, int i) {
    // The name is the writer letter followed by the index, as in A0 or B999.
    return std::string(1, writer) + std::to_string(i);
}

}  // namespace

using ConcurrentWritersTest = StoreFixture;

TEST_F(ConcurrentWritersTest, TwoProcessesWritingAtOnceLoseNoValue) {
    constexpr int kCount = 1000;
    int start[2];
    // The start pipe acts as a barrier: children block reading it until every write end is closed.
    ASSERT_EQ(pipe(start), 0);
    pid_t writers[2];
    for (char writer : {'A', 'B'}) {
        writers[writer - 'A'] = Spawn([&] {
            // Each child closes its own copy of the write end, or it would hold the pipe open and
            // never see end of file.
            close(start[1]);
            char go;
            if (read(start[0], &go, 1) != 0) return false;  // both start when the pipe closes
            // Each child opens its own store on the same folder, so the two share nothing but the
            // file.
            SettingsStore own(folder());
            for (int i = 0; i < kCount; ++i) {
                if (!own.WriteText(kSettingsKey, Name(writer, i), std::to_string(i)).ok()) {
                    return false;
                }
            }
            return true;
        });
        ASSERT_GT(writers[writer - 'A'], 0);
    }
    // Closing the parent's ends after both forks releases both children together.
    close(start[0]);
    close(start[1]);
    EXPECT_EQ(ExitStatusOf(writers[0]), 0);
    EXPECT_EQ(ExitStatusOf(writers[1]), 0);

    const DirectKey all = store().OpenKey(kSettingsKey);
    int lost = 0;
    for (char writer : {'A', 'B'}) {
        for (int i = 0; i < kCount; ++i) {
            // Any value not holding its own index counts as lost.
            if (all.ReadText(Name(writer, i)).value() != std::to_string(i)) ++lost;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ConcurrentWritersTest, AWriterKilledAtAnyMomentLeavesAReadableStore) {
    // The seed is traced on failure so that a failing run can be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int acknowledged = 0;  // K0 ... K(acknowledged - 1) were reported written
    for (int round = 0; round < 25; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t writer = Spawn([&] {
            close(progress[0]);
            SettingsStore own(folder());
            for (int i = acknowledged;; ++i) {
                // Value lengths cycle from 0 to 49 characters, so the writes vary in size.
                if (!own.WriteText(kSettingsKey, Name('K', i), std::string(i % 50, 'v')).ok()) {
                    return false;
                }
                // One byte is sent after each write that returned success.
                if (write(progress[1], "+", 1) != 1) return false;
            }
        });
        ASSERT_GT(writer, 0);
        close(progress[1]);
        // The parent waits for one to eight acknowledgements before it kills the writer.
        const int wanted = std::uniform_int_distribution<int>(1, 8)(random);
        char ack;
        for (int got = 0; got < wanted; ++got)
            ASSERT_EQ(read(progress[0], &ack, 1), 1);
        // Somewhere inside the next write, or between two.
        usleep(std::uniform_int_distribution<useconds_t>(0, 1500)(random));
        kill(writer, SIGKILL);
        EXPECT_EQ(ExitStatusOf(writer), 128 + SIGKILL);
        close(progress[0]);
        // Only acknowledged values must survive. Values written after the last one read may or may
        // not be present, and the next writer starts again at the first unacknowledged index.
        acknowledged += wanted;

        // After every kill, the whole store must still decode from CP932 and parse as registry
        // text.
        const std::optional<std::string> text = platform::Cp932ToUtf8(StoreBytes());
        ASSERT_TRUE(text) << "round " << round;
        const RegParse parsed = ParseRegText(*text);
        ASSERT_TRUE(parsed.document) << "round " << round << ", line " << parsed.errorLine;
        for (int i = 0; i < acknowledged; ++i) {
            ASSERT_NE(
                parsed.document->FindValue("Software\\Zanmaku\\HX2000\\Settings", Name('K', i)),
                nullptr)
                << "round " << round << ", value " << i;
        }
    }
    // A temporary file a killed writer left is replaced by the next writer and gone after.
    ASSERT_TRUE(store().WriteBool(kSettingsKey, "Nof", true).ok());
    EXPECT_FALSE(std::filesystem::exists(storePath() + ".new"));
    EXPECT_TRUE(reports_.empty());
}

}  // namespace hx::common
