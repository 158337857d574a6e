/*
 * Points descriptor 2 in turn at a pipe that is read, a pipe without a reader, /dev/full and
 * nothing at all, writing two lines each time. It then checks that TakeStandardErrorFailure hands
 * back the errno of a failed write once and 0 after that.
 */
#include "platform/StandardError.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

namespace hx::platform {
namespace {

TEST(StandardError, AWriteThatFailsIsKeptAsItsErrnoUntilTaken) {
    // SIGPIPE is ignored so that writing to a pipe with no reader fails with EPIPE instead of
    // ending the test process.
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    int reader = -1;
    const struct {
        const char* name;
        std::function<int()> open;  // the descriptor to stand as standard error
        int failure;
    } cases[] = {
        {"a pipe that is read",
         [&] {
             int ends[2];
             if (pipe(ends) != 0) return -1;
             reader = ends[0];
             return ends[1];
         },
         0},
        {"a pipe whose reader has gone",
         [] {
             int ends[2];
             if (pipe(ends) != 0) return -1;
             close(ends[0]);
             return ends[1];
         },
         EPIPE},
        {"a full disk", [] { return open("/dev/full", O_WRONLY); }, ENOSPC},
        {"closed on purpose", [] { return -1; }, 0},
    };
    const int saved = dup(2);
    ASSERT_GE(saved, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reader = -1;
        const int fd = c.open();
        if (fd >= 0) {
            dup2(fd, 2);
            close(fd);
        } else {
            close(2);
        }
        (void)TakeStandardErrorFailure();
        // Any failure kept from an earlier round was taken just above, so only these two writes
        // count.
        WriteStandardError("バックアップ先 line");
        WriteStandardError("a second line");
        const int first = TakeStandardErrorFailure();
        const int again = TakeStandardErrorFailure();
        // Standard error is put back before the expectations run, so that gtest's messages reach
        // the real one.
        dup2(saved, 2);
        EXPECT_EQ(first, c.failure);
        EXPECT_EQ(again, 0);
        if (reader >= 0) {
            char text[64] = {};
            EXPECT_GT(read(reader, text, sizeof text - 1), 0);
            // Each line arrives with a newline added after it.
            EXPECT_STREQ(text, "バックアップ先 line\na second line\n");
            close(reader);
        }
    }
    close(saved);
    std::signal(SIGPIPE, oldHandler);
}

}  // namespace
}  // namespace hx::platform
