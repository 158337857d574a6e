#include "sqltool/run/CommandRunner.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QEventLoop>
#include <QProcess>

#include "sqltool/run/OutputLines.h"

namespace hx::sqltool {

namespace {

constexpr int kKillAfterMs = 1000;

// Runs in the child between fork and exec: only async-signal-safe calls.
void PrepareChild() {
    setsid();
    // An ignored SIGINT would survive exec and make the client deaf to the abort command.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Close-on-exec rather than close: Qt still needs its own start-up pipe until the exec.
    if (syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) != 0) {
        const long last = sysconf(_SC_OPEN_MAX);
        for (long fd = 3; fd < (last > 0 ? last : 65536); ++fd)
            fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    }
}

}  // namespace

CommandRunner::CommandRunner(QObject* parent) : QObject(parent) {
    killTimer_.setSingleShot(true);
    connect(&killTimer_, &QTimer::timeout, this, &CommandRunner::KillGroup);
}

std::optional<QString> CommandRunner::RunCapture(const QString& program,
                                                 const QStringList& arguments,
                                                 const QProcessEnvironment& environment,
                                                 QStringList& output) {
    output.clear();
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier(&PrepareChild);

    OutputLines lines;
    auto deliver = [&](const QStringList& complete) {
        for (const QString& line : complete) {
            output.push_back(line);
            if (onLine) onLine(line);
        }
    };
    QEventLoop loop;
    bool failedToStart = false;
    bool ended = false;
    connect(&process, &QProcess::readyReadStandardOutput, &loop,
            [&] { deliver(lines.Add(process.readAllStandardOutput())); });
    connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        failedToStart = true;
        loop.quit();
    });

    process_ = &process;
    process.start();
    if (!failedToStart && !ended) loop.exec();
    process_ = nullptr;
    killTimer_.stop();
    if (failedToStart) {
        output.push_back(QString::fromUtf8(kCreateProcessFailed));
        return QString::fromUtf8(kCreateProcessFailed);
    }
    deliver(lines.Add(process.readAllStandardOutput()));
    deliver(lines.Finish());
    return std::nullopt;
}

bool CommandRunner::Abort() {
    if (!process_ || process_->state() != QProcess::Running) return false;
    const qint64 group = process_->processId();
    if (group <= 0) return false;
    ::kill(static_cast<pid_t>(-group), SIGINT);
    interrupted_ = group;
    killTimer_.start(kKillAfterMs);
    return true;
}

void CommandRunner::KillGroup() {
    // Only while the same client still runs unreaped: its group id cannot have been reused.
    if (process_ && process_->state() == QProcess::Running && process_->processId() == interrupted_)
        ::kill(static_cast<pid_t>(-interrupted_), SIGKILL);
}

}  // namespace hx::sqltool
