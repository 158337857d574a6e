#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/ItemRecords.h"
#include "engine/filters/Exclusions.h"
#include "engine/update/CompareRules.h"
#include "engine/update/NameCase.h"

namespace hx::engine {

// What the run hands to BackupItem for one source item, read once per pattern.
struct BackupItemArgs {
    std::string sourcePath;        // a file, or a folder ending in "/"
    std::string destinationPath;   // a folder without a trailing "/" ("/" stays as it is)
    std::string generationFolder;  // "" keeps generations beside their files
    // "." + extension for each excluded extension; empty: no extension is excluded.
    std::vector<std::string> extensionList;
    Exclusions exclusions;
    bool subfolders = false;
    bool generations = false;
    bool noNewFiles = false;  // files missing at the destination are not copied
    bool retry = false;       // retry a failed copy after giving the copy archive alone
    int delay = 0;            // milliseconds of pause after each copied file
    int compareMode = kCompareTime;
    int nameCase = kNameAsIs;
    int generationCount = 1;
    bool sizeExclusion = false;
    std::int64_t size = 1000;   // kilobytes of the size exclusion
    int sizeMode = 1;           // 1 excludes files of at least the size, 2 smaller ones
    bool simpleLogView = true;  // copied files are neither shown nor logged one by one
    int itemIndex = 0;          // row of the item in the source list, for the phase notes
    TCryptItem encryption;      // key: the derived cipher key text

    // Not part of the pattern: the clock of the log lines and the pause after a copied file.
    // Left empty, the real clock, and a pause that keeps the window alive and stops at cancel.
    std::function<std::time_t()> now;
    std::function<void(int milliseconds)> pause;
};

// Backs up one source item into the destination: lists the destination side for sync
// (`sync`), collects the new and changed files, filters and copies them (plain, encrypting or
// decrypting, with attribute conversion and retry), writes the pane and log lines and, in
// sync mode, deletes or moves the destination files whose source is gone and removes the
// emptied folders; a copy of the other kind than its source (a folder where the source has a
// file, or a file where it has a folder) goes as an orphan before anything is copied, so the
// source is copied in the same run. Nothing is deleted or moved for an item whose source is missing
// or could not be read completely, nothing below the copies of a source folder that holds nothing,
// nothing that another source row of the run feeding the same folder still yields or could have
// copied while it is missing, empty or unreadable, nothing outside the destination root, no
// generation file or anything in the generation or move folder, and nothing that is, lies beneath
// or holds the item's own source or a protected path of the engine (Engine::protectedPaths), by
// whatever path the listing reached it. False for an empty destination path.
bool BackupItem(Engine& engine, const BackupItemArgs& args);

}  // namespace hx::engine
