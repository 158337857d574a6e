/*
 * Builds the engine's item arguments from a pattern's options and one source row, and wraps the
 * engine's item step so that a clock is set on each call.
 */
#include "mainwin/run/ItemArguments.h"

#include <cstdint>

namespace hx::mainwin::run {

namespace {

// The size field's kilobytes: 1000 unless it holds one to nine digits and nothing else.
std::int64_t SizeKb(const std::string& text) {
    // Ten digits or more fall back, so stoi always fits: "250" gives 250, while "", "12a" and
    // "1234567890" give 1000.
    bool number = !text.empty() && text.size() < 10;
    for (char c : text)
        number = number && c >= '0' && c <= '9';
    return number ? std::stoi(text) : 1000;
}

}  // namespace

std::vector<std::string> ExtensionList(const std::string& text) {
    std::vector<std::string> list;
    if (text.empty()) return list;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        // With no comma left, comma is npos and the piece runs to the end: "txt,log" gives ".txt"
        // and ".log", and "txt," gives ".txt" and "."; spaces are kept.
        list.push_back("." + text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return list;
}

engine::BackupItemArgs ItemArguments(const common::PatternOptionValues& options,
                                     const std::string& destination,
                                     const common::SourceItemRow& row, int index,
                                     const std::string& cipherKey, bool simpleLog) {
    engine::BackupItemArgs args;
    args.sourcePath = row.path;
    args.destinationPath = destination;
    // Trailing slashes go but a lone root stays: "/mnt/b//" becomes "/mnt/b", and "/" stays "/".
    while (args.destinationPath.size() > 1 && args.destinationPath.back() == '/')
        args.destinationPath.pop_back();
    args.generationFolder = options.generationFolder;
    args.extensionList = ExtensionList(options.excludedExtensions);
    args.exclusions.withSubfolders = options.exclusionsWithSubfolders;
    for (const common::ExclusionRow& excluded : options.exclusions)
        args.exclusions.rows.push_back({excluded.checked, excluded.path});
    args.subfolders = options.subfolders;
    args.generations = options.generations;
    args.noNewFiles = options.noNewFiles;
    args.retry = options.overwriteIgnoringAttributes;
    args.delay = options.pauseMs;
    args.compareMode = options.CompareMode();
    // A name case of 0 is passed as 1.
    args.nameCase = options.nameCase == 0 ? 1 : options.nameCase;
    args.generationCount = static_cast<std::int16_t>(options.generationCount);
    args.sizeExclusion = options.sizeExclusion;
    args.size = SizeKb(options.sizeExclusionKb);
    args.sizeMode = options.sizeMode;
    args.simpleLogView = simpleLog;
    args.itemIndex = index;
    args.encryption.on = row.cryptOn;
    args.encryption.mode = row.cryptMode;
    args.encryption.key = cipherKey;
    return args;
}

BackupItemFn EngineBackupItem(std::function<std::time_t()> now) {
    return [now](engine::Engine& engine, const engine::BackupItemArgs& args) {
        // The arguments are copied so that the caller's set is left without the clock.
        engine::BackupItemArgs clocked = args;
        clocked.now = now;
        engine::BackupItem(engine, clocked);
    };
}

}  // namespace hx::mainwin::run
