/*
 * Checks that SessionEndSignals turns SIGTERM or SIGHUP into a callback run from the Qt event
 * loop, never from inside the handler, and that destroying it gives both signals back their
 * default action. Each signal goes through the parameterised suite, and a last test makes sure a
 * second instance still hears a signal after the first one has gone.
 */
#include "platform/SessionEndSignals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>

namespace hx::platform {
namespace {

class SessionEndSignalsTest : public ::testing::TestWithParam<int> {
protected:
    int argc = 1;
    // QCoreApplication keeps argc and argv for its whole life, so they are members declared before
    // app and are therefore built first.
    char name[8] = "test";
    char* argv[1] = {name};
    QCoreApplication app{argc, argv};
};

bool HasDefaultAction(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

TEST_P(SessionEndSignalsTest, CallsBackOnTheLoopOnceAndRestoresTheDefaultAtItsEnd) {
    int calls = 0;
    {
        SessionEndSignals listening([&calls] { ++calls; });
        // Both come before the loop looks: the program is asked to go once.
        ASSERT_EQ(::raise(GetParam()), 0);
        ASSERT_EQ(::raise(GetParam()), 0);
        EXPECT_EQ(calls, 0) << "the handler itself must not call back";
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(::raise(GetParam()), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 2);
    }
    EXPECT_TRUE(HasDefaultAction(SIGTERM));
    EXPECT_TRUE(HasDefaultAction(SIGHUP));
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndSignalsTest, ::testing::Values(SIGTERM, SIGHUP));

TEST(SessionEndSignals, ASecondInstanceAfterTheFirstStillHears) {
    int argc = 1;
    char name[8] = "test";
    char* argv[1] = {name};
    QCoreApplication app{argc, argv};
    {
        SessionEndSignals first([] {});
    }
    int calls = 0;
    SessionEndSignals second([&calls] { ++calls; });
    ASSERT_EQ(::raise(SIGTERM), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace hx::platform
