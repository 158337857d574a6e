#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/ItemRecords.h"

namespace hx::mainwin::run {

// What the run hands the engine for one source item, in the engine's order.
struct ItemCall {
    std::string source;  // a file, or a folder ending in "/"
    std::string destination;
    std::string generationFolder;
    std::vector<std::string> extensions;  // ".txt" entries
    std::vector<std::string> exclusions;  // "True"/"False" for subfolders, then flag, path pairs
    bool subfolders = true;
    bool generationsOn = false;
    bool noNewFiles = false;
    bool retry = false;
    int delayMs = 0;
    int compareRule = 2;
    int nameCase = 1;
    std::int16_t generationCount = 5;
    bool sizeFilterOn = false;
    int sizeKb = 1000;
    int sizeRule = 0;
    bool simpleLog = true;
    int index = 0;  // the row in the source list, from 0
    engine::TCryptItem crypt;
};

// Backs one item up.
using BackupItemFn = std::function<void(engine::Engine&, const ItemCall&)>;
// The engine's item step; `now` is the clock of its log lines (empty: the real clock).
BackupItemFn EngineBackupItem(std::function<std::time_t()> now = {});

// The extension list of the extension field: "." + each comma-separated piece, as typed.
std::vector<std::string> ExtensionList(const std::string& text);

}  // namespace hx::mainwin::run
