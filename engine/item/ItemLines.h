#pragma once

#include <string>

#include "engine/item/ItemContext.h"

// The result-pane and log lines of an item backup. Paths are escaped for display; the pane
// shows copied and failed files by their shortened paths, the logs by their full paths, and
// every log line ends with a blank and the time.
namespace hx::engine {

// "S --> D": pane (unless the simple log view is on), the 500-file count, the pause, and the
// main log (when logging and not the simple log view).
void WriteCopiedLines(ItemContext& item, const std::string& source, const std::string& dest);

// "Error:<code> S --> D --- <system text>": pane, error count, error log.
void WriteCopyError(ItemContext& item, int code, const std::string& source,
                    const std::string& dest);

// "ファイル削除  E": pane and main log.
void WriteDeletedLine(ItemContext& item, const std::string& path);

// "Error:<code> ファイル削除  E --- <system text>": pane, error count, error log.
void WriteDeleteError(ItemContext& item, int code, const std::string& path);

// "Error:<code> ファイル移動  E --> T --- <system text>", for an orphan that stays where it
// is: pane, error count, error log.
void WriteMoveError(ItemContext& item, int code, const std::string& path,
                    const std::string& target);

// "Error:<code> ファイル移動（コピー済み、元のファイルを削除できません）  E --> T --- <system
// text>", for an orphan copied to T that could not be deleted: pane, error count, error log.
void WriteMovedNotDeleted(ItemContext& item, int code, const std::string& path,
                          const std::string& target);

// "ファイル削除を中止しました。": pane and main log.
void WriteDeletionAborted(ItemContext& item);

// "空フォルダ削除  G": pane (not a counted line) and main log.
void WriteEmptyFolderRemoved(ItemContext& item, const std::string& folder);

// A deletion or move that a safety rule refused: pane, error count, error log.
void WriteRefusal(ItemContext& item, const std::string& text);

// "同期削除を行いません（<why>）  <path>", the text of a sync a guard refused.
std::string SyncRefusalText(const std::string& why, const std::string& path);

}  // namespace hx::engine
