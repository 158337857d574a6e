/*
 * Tests the start of outside programs. SpawnDetached must hand over every argument unchanged, run
 * in the given folder and pass on only descriptors 0 to 2, or else report the errno of a start
 * that fails. SpawnWatched returns a descriptor that becomes readable once the program ends, and
 * TakeProgramEnd then reads from it either an exit code or a signal.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/Spawn.h"
#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

// The stand-in's record, once it has written it.
std::string AwaitRecord(const std::string& path) {
    // A detached program is not waited on, so the record is polled every 20 ms for up to 1500
    // rounds, about 30 seconds.
    for (int i = 0; i < 1500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(path) ? test::ReadFile(path) : "(no record)";
}

TEST(SpawnDetached, ArgumentsStayWholeAndOnlyTheStandardDescriptorsGoAlong) {
    test::TempDir dir;
    test::MakeDirs(dir / "work dir");
    const std::string record = dir / "record";
    setenv("HX_RECORD_FILE", record.c_str(), 1);
    const int extra = ::open(dir.path().c_str(), O_RDONLY);  // no O_CLOEXEC: must not leak
    ASSERT_GE(extra, 3);
    // Blanks, quotes, a line break and an empty string must each arrive as one argument, as the
    // three arg lines of the record show.
    ASSERT_TRUE(SpawnDetached(HX_RECORD_START, {"-x", "a b \"c\"\nd", ""}, dir / "work dir").ok());
    ::close(extra);
    EXPECT_EQ(AwaitRecord(record),
              "arg=-x\narg=a b \"c\"\nd\narg=\ncwd=" + (dir / "work dir") + "\nfds=0 1 2 \n");
    unsetenv("HX_RECORD_FILE");
}

TEST(SpawnDetached, AFailedStartGivesTheSystemsReason) {
    test::TempDir dir;
    // A script with a shebang line but no execute bit gives EACCES rather than being run.
    test::WriteFile(dir / "plain", "#!/bin/sh\n");
    ::chmod((dir / "plain").c_str(), 0644);
    const struct {
        std::string program;
        std::string folder;
        int error;
    } cases[] = {
        {dir / "missing", "", ENOENT},
        {dir / "plain", "", EACCES},
        {"hx-no-such-program-anywhere", "", ENOENT},
        {"", "", ENOENT},
        {HX_RECORD_START, dir / "no folder", ENOENT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpawnDetached(c.program, {}, c.folder).error(), c.error) << c.program;
    }
}

TEST(SpawnWatched, TellsHowTheProgramEndedOnceItHas) {
    // A shell that kills itself with TERM must come back as signalled, with the signal number as
    // the code.
    const struct {
        const char* script;
        ProgramEnd end;
    } cases[] = {
        {"exit 0", {false, 0}},
        {"exit 3", {false, 3}},
        {"kill -TERM $$", {true, SIGTERM}},
    };
    for (const auto& c : cases) {
        Result<int> fd = SpawnWatched("/bin/sh", {"-c", c.script});
        ASSERT_TRUE(fd.ok()) << c.script;
        pollfd ready{*fd, POLLIN, 0};
        // Waits up to 30 s for the end; one ready descriptor means the program has ended.
        ASSERT_EQ(poll(&ready, 1, 30000), 1) << c.script;
        const std::optional<ProgramEnd> end = TakeProgramEnd(*fd);
        ASSERT_TRUE(end.has_value()) << c.script;
        EXPECT_EQ(end->signalled, c.end.signalled) << c.script;
        EXPECT_EQ(end->code, c.end.code) << c.script;
        EXPECT_EQ(end->ok(), c.end.code == 0 && !c.end.signalled) << c.script;
    }
    // A start that fails is told at once, as by `SpawnDetached`.
    EXPECT_EQ(SpawnWatched("hx-no-such-program-anywhere", {}).error(), ENOENT);
}

}  // namespace
}  // namespace hx::platform
