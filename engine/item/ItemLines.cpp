/*
 * Builds the pane and log texts of one item and routes them. Counted lines go through CountLogLine
 * before reaching the pane. Error lines also raise the run's error count and reach the error log.
 * Main-log lines are written only while logging is on, each with the item's log time appended.
 */
#include "engine/item/ItemLines.h"

#include "engine/base/ResultLines.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

void CountedLine(ItemContext& item, const std::string& text) {
    CountLogLine(item.engine);
    item.engine.host().AddResultLine(text);
}

void MainLog(ItemContext& item, const std::string& text) {
    if (item.engine.run().LogEnabled)
        item.engine.host().WriteMainLogLine(text + " " + item.LogTime());
}

// Pane text and log text may differ (shortened against full paths).
void ErrorLines(ItemContext& item, const std::string& pane, const std::string& log) {
    // The pane line and the error count are kept even when logging is off; only the error-log
    // write depends on LogEnabled.
    CountedLine(item, pane);
    item.engine.run().ErrorCount += 1;
    if (item.engine.run().LogEnabled)
        item.engine.host().WriteErrorLogLine(log + " " + item.LogTime());
}

}  // namespace

void WriteCopiedLines(ItemContext& item, const std::string& source, const std::string& dest) {
    Engine& engine = item.engine;
    const bool simple = item.args.simpleLogView;
    // With the simple view the pane line and its count are skipped, but the updated-file count and
    // the pause below still happen for every copy.
    if (!simple) {
        CountLogLine(engine);
        engine.host().AddCopyLine(platform::DisplayPath(source), platform::DisplayPath(dest));
    }
    CountUpdatedFile(engine);
    // A delay of 200 stops the run for 200 milliseconds per copied file, between its pane line and
    // its log line.
    if (item.args.delay > 0) item.Pause(item.args.delay);
    if (!simple)
        MainLog(item, platform::DisplayPath(source) + " --> " + platform::DisplayPath(dest));
}

void WriteCopyError(ItemContext& item, int code, const std::string& source,
                    const std::string& dest) {
    Engine& engine = item.engine;
    // This is the only writer here whose pane and log texts differ; every other error line passes
    // one text twice.
    ErrorLines(
        item, ErrorLineText(code, PanePath(engine, source) + " --> " + PanePath(engine, dest)),
        ErrorLineText(code, platform::DisplayPath(source) + " --> " + platform::DisplayPath(dest)));
}

void WriteDeletedLine(ItemContext& item, const std::string& path) {
    const std::string text = "ファイル削除  " + platform::DisplayPath(path);
    CountedLine(item, text);
    MainLog(item, text);
}

void WriteDeleteError(ItemContext& item, int code, const std::string& path) {
    const std::string text = ErrorLineText(code, "ファイル削除  " + platform::DisplayPath(path));
    ErrorLines(item, text, text);
}

void WriteMoveError(ItemContext& item, int code, const std::string& path,
                    const std::string& target) {
    const std::string text = ErrorLineText(code, "ファイル移動  " + platform::DisplayPath(path) +
                                                     " --> " + platform::DisplayPath(target));
    ErrorLines(item, text, text);
}

void WriteMovedNotDeleted(ItemContext& item, int code, const std::string& path,
                          const std::string& target) {
    const std::string text = ErrorLineText(
        code, "ファイル移動（コピー済み、元のファイルを削除できません）  " +
                  platform::DisplayPath(path) + " --> " + platform::DisplayPath(target));
    ErrorLines(item, text, text);
}

void WriteDeletionAborted(ItemContext& item) {
    const std::string text = "ファイル削除を中止しました。";
    CountedLine(item, text);
    MainLog(item, text);
}

void WriteEmptyFolderRemoved(ItemContext& item, const std::string& folder) {
    const std::string text = "空フォルダ削除  " + platform::DisplayPath(folder);
    // Unlike WriteDeletedLine it skips CountLogLine, so any number of folder removals leaves the
    // line count unchanged.
    item.engine.host().AddResultLine(text);
    MainLog(item, text);
}

void WriteRefusal(ItemContext& item, const std::string& text) {
    // Counted as an error, so a refusal raises ErrorCount just as a failed copy does.
    ErrorLines(item, text, text);
}

std::string SyncRefusalText(const std::string& why, const std::string& path) {
    return "同期削除を行いません（" + why + "）  " + platform::DisplayPath(path);
}

}  // namespace hx::engine
