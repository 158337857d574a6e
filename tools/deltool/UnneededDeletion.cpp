/*
 * Deletes the listed files under a destination root, either by moving them to the home trash or
 * permanently with an optional append-only log. Each path is checked again with StillDeletable
 * just before it is touched. The outcome records the indices removed, each failure with its
 * reason, a declined trash prompt, or a log that could not be opened. The callbacks in
 * DeletionSteps are each optional: detail before each path, pump after each attempt, confirmTrash
 * before any move, and now for the log's time.
 */
#include "tools/deltool/UnneededDeletion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "engine/item/DestinationDelete.h"
#include "engine/item/SyncGuards.h"
#include "engine/listtext/ReportTexts.h"
#include "platform/Cp932.h"
#include "platform/ErrorText.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"
#include "uishared/AppendFile.h"
#include "uishared/PathText.h"

namespace hx::tools {

namespace {

// The deletion log: opened for appending (created when missing) before anything is deleted.
class DeletionLog {
public:
    // The reason it cannot be opened; "" once open.
    std::string Open(const std::string& path) {
        // A missing log file is created with mode 0666, subject to the process umask.
        Result<std::unique_ptr<QFile>> file = uishared::OpenAppendFile(path, 0666);
        // The reason becomes the refusal text that Open returns.
        if (!file) return platform::ErrorText(file.error());
        file_ = std::move(file).value();
        return {};
    }
    void WriteLine(const std::string& utf8) {
        // A log that was never opened ignores writes, so the deletion loop can call WriteLine
        // whether or not logging is on.
        if (!file_) return;
        // Stored as CP932 with CRLF line ends. Characters CP932 cannot hold are replaced, not
        // refused.
        const std::string bytes = platform::Utf8ToCp932Lossy(utf8) + "\r\n";
        file_->write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Flushed after each line, so the file on disk keeps pace with the deletions made so far.
        file_->flush();
    }

private:
    std::unique_ptr<QFile> file_;
};

// The home trash with its two folders, made when missing; "" when it stands, else why not.
// Checked before any move: a trash the library cannot establish makes it "move" files into
// folders below the working folder instead of failing.
std::string HomeTrashProblem() {
    // The trash under the user's generic data folder, for example "~/.local/share/Trash".
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    for (const char* sub : {"/files", "/info"}) {
        // The result of mkpath is not used. The isDir check accepts folders that were already
        // there as well as new ones.
        QDir().mkpath(trash + sub);
        if (!QFileInfo(trash + sub).isDir()) {
            return "ごみ箱のフォルダを用意できません: " + uishared::PathBytes(trash + sub);
        }
    }
    return "";
}

std::string TrashFailure(QFile& file) {
    const QString why = file.errorString();
    // Gives a fixed text when Qt leaves the error string empty.
    return why.isEmpty() ? std::string("ごみ箱に移動できませんでした") : why.toStdString();
}

}  // namespace

std::string DeletionLogHeader(std::time_t now) {
    // The log's first line for each run, stamped with the given time.
    return engine::LogTimeText(now) + " に不要ファイルを削除しました";
}

bool StillDeletable(const std::string& path, const std::string& destinationRoot) {
    // A path that can no longer be read is not deleted.
    const Result<platform::FileInfo> entry = platform::StatEntry(path);
    if (!entry) return false;
    // Only regular files and symlinks qualify. Directories and other kinds are refused.
    if (entry->kind != platform::FileKind::Regular && !entry->isSymlink) return false;
    // A plain string prefix test, then SyncGuard's own check that the path is still inside the
    // root.
    if (!path.starts_with(destinationRoot)) return false;
    return engine::SyncGuard(destinationRoot, "", "").StillInside(path);
}

DeletionOutcome DeleteUnneededFiles(const std::vector<std::string>& paths,
                                    const std::string& destinationRoot,
                                    const DeletionOptions& options, const std::string& logPath,
                                    const DeletionSteps& steps) {
    DeletionOutcome outcome;
    // The callbacks may be empty, so these wrappers make calling them safe to skip.
    auto detail = [&steps](const std::string& path) {
        if (steps.detail) steps.detail(path);
    };
    auto pump = [&steps] {
        if (steps.pump) steps.pump();
    };
    auto refuse = [&outcome](const std::string& path, const std::string& why) {
        outcome.failed.emplace_back(path, why);
    };
    const std::string moved = "バックアップ先の外になったか、ファイルでなくなりました";

    if (options.BlRecycle) {
        // Asks only when the option is on and a confirmTrash callback is given. Declining returns
        // before any path is touched.
        if (options.BlRecycleDlg && steps.confirmTrash && !steps.confirmTrash(paths.size())) {
            outcome.declined = true;
            return outcome;
        }
        // Checked once for the run. If the trash is not ready, every path fails with the same
        // reason, and no file is moved.
        const std::string trashProblem = HomeTrashProblem();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::string& path = paths[i];
            detail(path);
            if (!trashProblem.empty()) {
                refuse(path, trashProblem);
                continue;
            }
            if (!StillDeletable(path, destinationRoot)) {
                refuse(path, moved);
                continue;
            }
            QFile file(uishared::PathText(path));
            if (file.moveToTrash()) {
                // Records the index into `paths` rather than the path itself.
                outcome.removed.push_back(i);
            } else {
                refuse(path, TrashFailure(file));
            }
            // Called after each attempted move, whether it worked or not, but not after a refusal.
            pump();
        }
        // The trash branch never opens or writes the log.
        return outcome;
    }

    DeletionLog log;
    // The log is opened before anything is deleted. If it cannot be opened, the run ends with
    // nothing removed.
    if (options.BlRecycleLog) {
        if (const std::string why = log.Open(logPath); !why.empty()) {
            outcome.logFailure = platform::DisplayPath(logPath) + "\n" + why;
            return outcome;
        }
        // steps.now, when given, sets the header time. Otherwise the current time is used.
        log.WriteLine(DeletionLogHeader(steps.now ? steps.now() : std::time(nullptr)));
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        detail(path);
        if (!StillDeletable(path, destinationRoot)) {
            refuse(path, moved);
            continue;
        }
        const Status deleted = engine::DeleteDestinationFile(path, false);
        if (!deleted) {
            refuse(path, platform::ErrorText(deleted.error()));
            continue;
        }
        // A path is logged only after its deletion has succeeded.
        outcome.removed.push_back(i);
        log.WriteLine(platform::DisplayPath(path));
        pump();
    }
    return outcome;
}

}  // namespace hx::tools
