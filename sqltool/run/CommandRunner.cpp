/*
 * Runs one client at a time inside a local event loop, so the windows keep handling events while
 * it runs. Its output goes through OutputLines into whole lines and through KeptLines to stay
 * bounded, and each completed batch is also handed to onLines. Abort, reached from an event
 * handled during that loop, interrupts the child's process group through process_, and the
 * single-shot killTimer_ kills the same group a second later if it still runs. process_ is set
 * only while the loop runs, which is what Running and Abort check.
 */
#include "sqltool/run/CommandRunner.h"

#include <QEventLoop>
#include <QProcess>

#include "platform/ProcessGroup.h"
#include "sqltool/run/KeptLines.h"
#include "sqltool/run/OutputLines.h"

namespace hx::sqltool {

namespace {

// The wait between Abort's interrupt and KillGroup's kill.
constexpr int kKillAfterMs = 1000;

}  // namespace

CommandRunner::CommandRunner(QObject* parent) : QObject(parent) {
    // Single-shot, so each Abort schedules one kill attempt, and a repeated Abort restarts the
    // wait.
    killTimer_.setSingleShot(true);
    connect(&killTimer_, &QTimer::timeout, this, &CommandRunner::KillGroup);
}

ClientEnd CommandRunner::RunCapture(const QString& program, const QStringList& arguments,
                                    const QProcessEnvironment& environment, QStringList& output) {
    output.clear();
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier(&platform::PrepareGroupLeaderChild);

    OutputLines lines;
    KeptLines kept;
    // A read that completed no line gives an empty batch, which is neither kept nor passed to
    // onLines.
    auto deliver = [&](const QStringList& complete) {
        if (complete.isEmpty()) return;
        kept.Add(complete);
        if (onLines) onLines(complete);
    };
    QEventLoop loop;
    bool failedToStart = false;
    bool ended = false;
    // Each read takes what the pipe holds, so the client waits while a read is handled and the
    // bytes in hand never exceed one pipe's worth.
    connect(&process, &QProcess::readyReadStandardOutput, &loop,
            [&] { deliver(lines.Add(process.readAllStandardOutput())); });
    connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    // Only FailedToStart quits here; for other errors the loop keeps waiting for finished.
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        failedToStart = true;
        loop.quit();
    });

    // process_ points at this stack object only until the loop ends, so Abort and KillGroup act on
    // this client; it is cleared before the object is destroyed.
    process_ = &process;
    // Cleared so an abort of an earlier run is not reported for this one.
    aborted_ = false;
    process.start();
    // An error can be reported inside start() itself, and a quit issued before exec would be lost,
    // so the loop is entered only when nothing has ended it yet.
    if (!failedToStart && !ended) loop.exec();
    process_ = nullptr;
    // A kill still pending from an abort must not fire once this run is over.
    killTimer_.stop();
    ClientEnd end;
    // A failed start leaves only the failure text in output; exit code and signal stay 0.
    if (failedToStart) {
        output.push_back(QString::fromUtf8(kCreateProcessFailed));
        end.failure = QString::fromUtf8(kCreateProcessFailed);
        return end;
    }
    // Bytes still in the pipe after finished are read, then Finish gives a last line that had no
    // line end.
    deliver(lines.Add(process.readAllStandardOutput()));
    deliver(lines.Finish());
    output = kept.Shown();
    // For a client ended by a signal the exit code holds that signal's number.
    if (process.exitStatus() == QProcess::CrashExit) {
        end.signal = process.exitCode();
    } else {
        end.exitCode = process.exitCode();
    }
    end.aborted = aborted_;
    return end;
}

bool CommandRunner::Abort() {
    // False with no run, or once the child has left the Running state.
    if (!process_ || process_->state() != QProcess::Running) return false;
    const qint64 group = process_->processId();
    // A non-positive id names no child, so nothing is signalled.
    if (group <= 0) return false;
    platform::SignalProcessGroup(group, platform::GroupSignal::Interrupt);
    // Recorded so KillGroup can confirm it is still the same child.
    interrupted_ = group;
    aborted_ = true;
    killTimer_.start(kKillAfterMs);
    return true;
}

void CommandRunner::KillGroup() {
    // Only while the same client still runs unreaped: its group id cannot have been reused.
    if (process_ && process_->state() == QProcess::Running && process_->processId() == interrupted_)
        platform::SignalProcessGroup(interrupted_, platform::GroupSignal::Kill);
}

}  // namespace hx::sqltool
