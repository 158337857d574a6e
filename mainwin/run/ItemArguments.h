#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "common/pattern/Pattern.h"
#include "engine/Engine.h"
#include "engine/item/BackupItem.h"

namespace hx::mainwin::run {

// The engine's arguments for source row `index` (from 0) of a pattern: the pattern's options,
// its destination and the row. `cipherKey` is the key derived for the row's password, empty
// when it has none; `simpleLog` keeps copied files out of the pane and the log one by one.
engine::BackupItemArgs ItemArguments(const common::PatternOptionValues& options,
                                     const std::string& destination,
                                     const common::SourceItemRow& row, int index,
                                     const std::string& cipherKey, bool simpleLog);

// Backs one item up.
using BackupItemFn = std::function<void(engine::Engine&, const engine::BackupItemArgs&)>;
// The engine's item step; `now` is the clock of its log lines (empty: the real clock).
BackupItemFn EngineBackupItem(std::function<std::time_t()> now = {});

// The extension list of the extension field: "." + each comma-separated piece, as typed.
std::vector<std::string> ExtensionList(const std::string& text);

}  // namespace hx::mainwin::run
