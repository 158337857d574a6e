/*
 * Tests CommandRunner, which starts a client process and reads its output while serving the Qt
 * event loop. RunCapture decodes the merged stdout and stderr into lines, passes each batch to
 * onLines and fills the caller's list with the kept lines. It returns a ClientEnd with a start
 * failure text, or with the exit code, the ending signal and whether Abort ended the run. Abort
 * can be called from onLines or from a queued event while RunCapture is still reading. Python 3 in
 * /usr/bin is the child, and each script chooses the bytes to write, the pauses between them and
 * how it ends.
 */
#include "sqltool/run/CommandRunner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QTimer>

#include "sqltool/run/KeptLines.h"

namespace hx::sqltool {
namespace {

// Every child ends by itself within 20 seconds, so no test can hang on one.
struct CommandRunnerTest : ::testing::Test {
    CommandRunner runner;
    QStringList output;
    // Every batch handed to onLines is appended here, so tests can compare the lines shown with
    // the lines kept.
    QStringList shown;  // what reached the log pane

    void SetUp() override {
        // Collects each delivered batch. Some tests replace this to abort from inside the
        // callback.
        runner.onLines = [this](const QStringList& lines) { shown += lines; };
    }
    ClientEnd RunPython(const char* code) {
        return runner.RunCapture(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral("-c"), QString::fromUtf8(code)},
                                 QProcessEnvironment::systemEnvironment(), output);
    }
};

// put writes bytes with os.write straight to file descriptor 1, skipping Python's buffered stdout,
// so each call reaches the pipe at that moment and the pauses split the reads where the script
// says.
constexpr const char* kPrelude =
    "import os, signal, sys, time\n"
    "def put(b):\n"
    "    os.write(1, b)\n";

std::string Script(const char* body) {
    return std::string(kPrelude) + body;
}

TEST_F(CommandRunnerTest, MuchOutputIsReadWithoutBlockingTheChild) {
    // 2,000 lines of 100 bytes: far more than a pipe holds.
    ASSERT_FALSE(RunPython(Script("for i in range(2000):\n"
                                  "    put(b'x' * 98 + b'\\r\\n')\n")
                               .c_str())
                     .failure);
    // 98 x characters plus CRLF make 100 bytes, 200,000 in all. Each line comes back without its
    // CRLF.
    ASSERT_EQ(output.size(), 2000);
    EXPECT_EQ(output.front(), QString(98, QLatin1Char('x')));
    EXPECT_EQ(shown, output);
}

TEST_F(CommandRunnerTest, LinesAndCharactersCutBetweenReadsStayWhole) {
    ASSERT_FALSE(RunPython(Script("put(b'abc'); time.sleep(0.3)\n"
                                  "put(b'def\\r\\n\\xe3\\x81'); time.sleep(0.3)\n"
                                  "put(b'\\x82\\r\\n')\n"
                                  "sys.stderr.write('err\\n')\n")
                               .c_str())
                     .failure);
    // "abc" and "def" arrive in separate reads but form one line. The two-byte and one-byte parts
    // of a three-byte UTF-8 character join into one character. stderr lines join the same output.
    EXPECT_EQ(output, (QStringList{"abcdef", "あ", "err"}));
    EXPECT_EQ(shown, output);
}

TEST_F(CommandRunnerTest, InvalidBytesShowAsReplacementCharacters) {
    ASSERT_FALSE(RunPython(Script("put(b'bad \\xff\\xfe end\\n')").c_str()).failure);
    // Each invalid byte becomes its own U+FFFD, so two bad bytes give two replacement characters.
    EXPECT_EQ(output, QStringList{QStringLiteral("bad \uFFFD\uFFFD end")});
}

// The caller's list is cleared at the start. A nonzero exit code with no output is not a failure.
TEST_F(CommandRunnerTest, SilenceShowsNothing) {
    output = QStringList{"left from before"};
    ASSERT_FALSE(RunPython("import sys; sys.exit(3)").failure);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CommandRunnerTest, AProgramThatCannotStartGivesItsText) {
    // A missing path, an empty program name and a file that is not executable all fail to start.
    for (const char* program : {"/nonexistent/sqlcmd", "", "/etc/hostname"}) {
        const auto failure = runner
                                 .RunCapture(QString::fromUtf8(program), {},
                                             QProcessEnvironment::systemEnvironment(), output)
                                 .failure;
        ASSERT_TRUE(failure) << program;
        EXPECT_EQ(*failure, QStringLiteral("CreateProcess に失敗しました。- HXSQL"));
        // The failure text is also the only output line, and no run is left marked as running.
        EXPECT_EQ(output, QStringList{*failure});
        EXPECT_FALSE(runner.Running());
    }
}

TEST_F(CommandRunnerTest, AbortEndsOnlyTheRunningClientEvenOneThatIgnoresTheInterrupt) {
    // Abort with nothing running returns false.
    EXPECT_FALSE(runner.Abort());  // no run: nothing to do

    // A second Python process started outside the runner, which must still be running after the
    // abort.
    QProcess unrelated;
    unrelated.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QStringLiteral("import time; time.sleep(20)")});
    ASSERT_TRUE(unrelated.waitForStarted(10000));

    runner.onLines = [this](const QStringList& lines) {
        shown += lines;
        if (lines.contains(QLatin1String("waiting"))) {
            EXPECT_TRUE(runner.Abort());
        }
    };
    // The child ignores SIGINT, so the abort's interrupt has no effect. The run still ends by
    // SIGKILL and is marked aborted.
    const ClientEnd end = RunPython(Script("signal.signal(signal.SIGINT, signal.SIG_IGN)\n"
                                           "put(b'waiting\\n')\n"
                                           "time.sleep(20)\n"
                                           "put(b'not interrupted\\n')\n")
                                        .c_str());
    EXPECT_FALSE(end.failure);
    EXPECT_EQ(end.signal, SIGKILL);
    EXPECT_TRUE(end.aborted);
    // The line after the sleep never appears, so the child did not get past its sleep.
    EXPECT_EQ(output, QStringList{"waiting"});
    EXPECT_FALSE(runner.Abort());
    EXPECT_EQ(unrelated.state(), QProcess::Running);
    unrelated.kill();
    unrelated.waitForFinished(10000);
}

TEST_F(CommandRunnerTest, AnInterruptReachesAClientThatHandlesIt) {
    // A shell that ignores SIGINT would pass the ignoring on: the client must not inherit it.
    signal(SIGINT, SIG_IGN);
    runner.onLines = [this](const QStringList& lines) {
        shown += lines;
        if (lines.contains(QLatin1String("waiting"))) runner.Abort();
    };
    // The child catches the interrupt, writes one more line and exits normally, so the run ends
    // with exit code 0 yet counts as aborted.
    const ClientEnd end = RunPython(Script("try:\n"
                                           "    put(b'waiting\\n')\n"
                                           "    time.sleep(20)\n"
                                           "except KeyboardInterrupt:\n"
                                           "    put(b'interrupted\\n')\n")
                                        .c_str());
    signal(SIGINT, SIG_DFL);
    EXPECT_FALSE(end.failure);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_TRUE(end.aborted);
    EXPECT_EQ(output, (QStringList{"waiting", "interrupted"}));
}

TEST_F(CommandRunnerTest, HowTheClientEndedIsReported) {
    struct Case {
        const char* code;
        int exitCode;
        int signal;
    } cases[] = {
        {"import sys; sys.exit(0)", 0, 0},
        {"import sys; sys.exit(1)", 1, 0},
        {"import sys; sys.exit(255)", 255, 0},
        {"import os, signal; os.kill(os.getpid(), signal.SIGSEGV)", 0, SIGSEGV},
        {"import os, signal; os.kill(os.getpid(), signal.SIGKILL)", 0, SIGKILL},
    };
    // A normal exit gives its code and signal 0. Death by a signal gives exit code 0 and that
    // signal, and none of these runs is marked aborted.
    for (const Case& c : cases) {
        const ClientEnd end = RunPython(c.code);
        EXPECT_FALSE(end.failure) << c.code;
        EXPECT_EQ(end.exitCode, c.exitCode) << c.code;
        EXPECT_EQ(end.signal, c.signal) << c.code;
        EXPECT_FALSE(end.aborted) << c.code;
    }
}

// 300,000 lines: the lines kept are the last ones within the bound, after a note.
TEST_F(CommandRunnerTest, TheKeptOutputIsTheLastLinesWithinTheBound) {
    int delivered = 0;
    runner.onLines = [&](const QStringList& lines) { delivered += lines.size(); };
    // This uses buffered sys.stdout, so reads carry many lines at a time.
    ASSERT_FALSE(RunPython(Script("for i in range(300000):\n"
                                  "    sys.stdout.write('%06d\\n' % i)\n")
                               .c_str())
                     .failure);
    EXPECT_EQ(delivered, 300000);
    // onLines receives all 300,000 lines, but only the last kKeptLineCount lines are kept, after
    // one note line.
    ASSERT_EQ(output.size(), kKeptLineCount + 1);
    EXPECT_EQ(output.front(), LeftOutLinesNote(300000 - kKeptLineCount));
    EXPECT_EQ(output[1],
              QStringLiteral("%1").arg(300000 - kKeptLineCount, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(output.back(), QStringLiteral("299999"));
}

// A client that floods the pipe without end still lets the event loop serve other events:
// an abort queued once the flood runs ends the client. The client stops by itself after 30
// seconds, so a starved loop fails the test instead of hanging it.
TEST_F(CommandRunnerTest, TheAbortIsHeardWhileTheClientFloodsThePipe) {
    qsizetype delivered = 0;
    runner.onLines = [&](const QStringList& lines) {
        // True only for the batch that takes the count to 20,000 or past it, so the abort is
        // queued exactly once.
        const bool flowing = delivered < 20000 && delivered + lines.size() >= 20000;
        delivered += lines.size();
        // A zero-delay timer runs only when the event loop gets control back, so the abort proves
        // reads do not starve it.
        if (flowing) QTimer::singleShot(0, &runner, [this] { EXPECT_TRUE(runner.Abort()); });
    };
    const ClientEnd end = RunPython(Script("line = b'y' * 99 + b'\\n'\n"
                                           "until = time.time() + 30\n"
                                           "while time.time() < until:\n"
                                           "    put(line * 100)\n")
                                        .c_str());
    EXPECT_FALSE(end.failure);
    EXPECT_TRUE(end.aborted);
    // The interrupt alone ends this child, without a kill.
    EXPECT_EQ(end.signal, SIGINT);
    EXPECT_GT(delivered, 0);
    EXPECT_LE(output.size(), kKeptLineCount + 1);
}

}  // namespace
}  // namespace hx::sqltool
