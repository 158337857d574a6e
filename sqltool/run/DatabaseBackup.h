#pragma once

#include <QString>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One backup run of the option tool: each checked database's statement handed to the SQL
// client in turn, through the script file.
namespace hx::sqltool {

class CommandRunner;

inline constexpr const char* kClientMissing = "isql.exe が存在しません。";
inline constexpr const char* kPasswordUnreadable =
    "ログインパスワードを復号できないため、バックアップしませんでした。"
    "設定ページでパスワードを入力し直してください。";

// One entry as the run found it at its start: later edits of the list cannot change it.
struct RunItem {
    std::string statement;  // empty: the entry holds a control character
    bool checked = true;
};

struct DatabaseBackupRequest {
    std::vector<RunItem> items;
    bool startEndLines = true;  // the run writes them; the customer backup does not
    QString client;             // the client's path as typed
    QString login;              // as typed; trimmed here
    QString password;           // as typed; trimmed here
    // The stored password did not open under this user's key and none was typed: no client
    // may log in with an empty one in its place.
    bool passwordUnreadable = false;
    std::string scriptPath;
};

struct DatabaseBackupHooks {
    std::function<void(const QString&)> log;  // one line for the log pane
    std::function<std::time_t()> now;
    std::function<bool()> stopRequested;  // true: run no further entry
};

enum class RunOutcome { Done, NothingToRun, ClientMissing, PasswordUnreadable, Failed, Stopped };

struct DatabaseBackupResult {
    RunOutcome outcome = RunOutcome::Done;
    QString failure;  // the text of a failed run
};

struct ClientEnd;

// The log line on how a client ended, empty for a clean exit: its exit status when that is
// not 0, the signal that ended it, and whether the abort command had interrupted it.
std::optional<QString> ClientEndLine(const QString& client, const ClientEnd& end);

// Runs the client once per checked item, in order, each time with a fresh script that is
// removed after the call. An empty list, a missing client or an unreadable password (with its
// log line) runs nothing. A client that
// cannot start ends the run there, without the end line; what the client itself reports
// (a failed login, a refused statement) is only output, with a line on a non-zero exit
// status, and the run goes on.
[[nodiscard]] DatabaseBackupResult RunDatabaseBackup(const DatabaseBackupRequest& request,
                                                     CommandRunner& runner,
                                                     const DatabaseBackupHooks& hooks);

}  // namespace hx::sqltool
