#include "sqltool/run/CommandRunner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>

namespace hx::sqltool {
namespace {

// Every child ends by itself within 20 seconds, so no test can hang on one.
struct CommandRunnerTest : ::testing::Test {
    CommandRunner runner;
    QStringList output;
    QStringList shown;  // what reached the log pane

    void SetUp() override {
        runner.onLine = [this](const QString& line) { shown.push_back(line); };
    }
    std::optional<QString> RunPython(const char* code) {
        return runner.RunCapture(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral("-c"), QString::fromUtf8(code)},
                                 QProcessEnvironment::systemEnvironment(), output);
    }
};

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
                               .c_str()));
    ASSERT_EQ(output.size(), 2000);
    EXPECT_EQ(output.front(), QString(98, QLatin1Char('x')));
    EXPECT_EQ(shown, output);
}

TEST_F(CommandRunnerTest, LinesAndCharactersCutBetweenReadsStayWhole) {
    ASSERT_FALSE(RunPython(Script("put(b'abc'); time.sleep(0.3)\n"
                                  "put(b'def\\r\\n\\xe3\\x81'); time.sleep(0.3)\n"
                                  "put(b'\\x82\\r\\n')\n"
                                  "sys.stderr.write('err\\n')\n")
                               .c_str()));
    EXPECT_EQ(output, (QStringList{"abcdef", "あ", "err"}));
    EXPECT_EQ(shown, output);
}

TEST_F(CommandRunnerTest, InvalidBytesShowAsReplacementCharacters) {
    ASSERT_FALSE(RunPython(Script("put(b'bad \\xff\\xfe end\\n')").c_str()));
    EXPECT_EQ(output, QStringList{QStringLiteral("bad \uFFFD\uFFFD end")});
}

TEST_F(CommandRunnerTest, SilenceShowsNothing) {
    output = QStringList{"left from before"};
    ASSERT_FALSE(RunPython("import sys; sys.exit(3)"));
    EXPECT_TRUE(output.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CommandRunnerTest, AProgramThatCannotStartGivesItsText) {
    for (const char* program : {"/nonexistent/sqlcmd", "", "/etc/hostname"}) {
        const auto failure = runner.RunCapture(QString::fromUtf8(program), {},
                                               QProcessEnvironment::systemEnvironment(), output);
        ASSERT_TRUE(failure) << program;
        EXPECT_EQ(*failure, QStringLiteral("CreateProcess に失敗しました。- HXSQL"));
        EXPECT_EQ(output, QStringList{*failure});
        EXPECT_FALSE(runner.Running());
    }
}

TEST_F(CommandRunnerTest, AbortEndsOnlyTheRunningClientEvenOneThatIgnoresTheInterrupt) {
    EXPECT_FALSE(runner.Abort());  // no run: nothing to do

    QProcess unrelated;
    unrelated.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QStringLiteral("import time; time.sleep(20)")});
    ASSERT_TRUE(unrelated.waitForStarted(10000));

    runner.onLine = [this](const QString& line) {
        shown.push_back(line);
        if (line == QLatin1String("waiting")) {
            EXPECT_TRUE(runner.Abort());
        }
    };
    const auto failure = RunPython(Script("signal.signal(signal.SIGINT, signal.SIG_IGN)\n"
                                          "put(b'waiting\\n')\n"
                                          "time.sleep(20)\n"
                                          "put(b'not interrupted\\n')\n")
                                       .c_str());
    EXPECT_FALSE(failure);
    EXPECT_EQ(output, QStringList{"waiting"});
    EXPECT_FALSE(runner.Abort());
    EXPECT_EQ(unrelated.state(), QProcess::Running);
    unrelated.kill();
    unrelated.waitForFinished(10000);
}

TEST_F(CommandRunnerTest, AnInterruptReachesAClientThatHandlesIt) {
    // A shell that ignores SIGINT would pass the ignoring on: the client must not inherit it.
    signal(SIGINT, SIG_IGN);
    runner.onLine = [this](const QString& line) {
        shown.push_back(line);
        if (line == QLatin1String("waiting")) runner.Abort();
    };
    const auto failure = RunPython(Script("try:\n"
                                          "    put(b'waiting\\n')\n"
                                          "    time.sleep(20)\n"
                                          "except KeyboardInterrupt:\n"
                                          "    put(b'interrupted\\n')\n")
                                       .c_str());
    signal(SIGINT, SIG_DFL);
    EXPECT_FALSE(failure);
    EXPECT_EQ(output, (QStringList{"waiting", "interrupted"}));
}

}  // namespace
}  // namespace hx::sqltool
