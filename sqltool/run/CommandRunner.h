#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

class QProcess;

// Runs a console client and collects what it writes, keeping the windows alive meanwhile.
namespace hx::sqltool {

inline constexpr const char* kCreateProcessFailed = "CreateProcess に失敗しました。- HXSQL";

// How a client's run ended.
struct ClientEnd {
    std::optional<QString> failure;  // set when the client could not be started
    int exitCode = 0;                // the status it exited with
    int signal = 0;                  // non-zero: it was ended by this signal instead
    bool aborted = false;            // the abort command interrupted it
};

class CommandRunner : public QObject {
    Q_OBJECT
public:
    explicit CommandRunner(QObject* parent = nullptr);

    // The whole lines of output that each read completes, as soon as it has come.
    std::function<void(const QStringList&)> onLines;

    // Runs `program` (a name without "/" is looked up on PATH) with `arguments` and
    // `environment` to its end, waiting in an event loop. Standard output and standard error
    // come in one stream, decoded in the locale's encoding; `output` is cleared first and at the
    // end holds the output's last lines within the bounds of KeptLines. The child reads the
    // null device, runs in a session of its own (no terminal to ask for a password on) and
    // inherits no descriptor of ours but 0 to 2. However much the client prints, the memory
    // held stays bounded and the windows keep answering.
    [[nodiscard]] ClientEnd RunCapture(const QString& program, const QStringList& arguments,
                                       const QProcessEnvironment& environment, QStringList& output);

    bool Running() const { return process_ != nullptr; }

    // Interrupts the running client as Ctrl+C in its terminal would: SIGINT to its own process
    // group only. A client still there a second later is killed with its group. Does nothing
    // and gives false without a run.
    bool Abort();

private:
    void KillGroup();

    QProcess* process_ = nullptr;
    qint64 interrupted_ = 0;  // the process group the abort interrupted
    bool aborted_ = false;    // the abort acted on the running client
    QTimer killTimer_;
};

}  // namespace hx::sqltool
