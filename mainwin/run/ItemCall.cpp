/*
 * Gives the engine's item step an entry point that takes an ItemCall, copying its fields into the
 * engine's arguments one by one, with the trailing-slash trim the destination needs and the
 * injected clock.
 */
#include "mainwin/run/ItemCall.h"

#include "engine/item/BackupItem.h"

namespace hx::mainwin::run {

std::vector<std::string> ExtensionList(const std::string& text) {
    std::vector<std::string> list;
    if (text.empty()) return list;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        list.push_back("." + text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return list;
}

BackupItemFn EngineBackupItem(std::function<std::time_t()> now) {
    return [now](engine::Engine& engine, const ItemCall& call) {
        engine::BackupItemArgs args;
        args.sourcePath = call.source;
        args.destinationPath = call.destination;
        // Keeps a lone "/" but trims the rest: "/b/" becomes "/b".
        while (args.destinationPath.size() > 1 && args.destinationPath.back() == '/') {
            args.destinationPath.pop_back();
        }
        args.generationFolder = call.generationFolder;
        args.extensionList = call.extensions;
        args.exclusionList = call.exclusions;
        args.subfolders = call.subfolders;
        args.generations = call.generationsOn;
        args.noNewFiles = call.noNewFiles;
        args.retry = call.retry;
        args.delay = call.delayMs;
        args.compareMode = call.compareRule;
        args.nameCase = call.nameCase;
        args.generationCount = call.generationCount;
        args.sizeExclusion = call.sizeFilterOn;
        args.size = call.sizeKb;
        args.sizeMode = call.sizeRule;
        args.simpleLogView = call.simpleLog;
        args.itemIndex = call.index;
        // The encryption record is passed whole, key included.
        args.encryption = call.crypt;
        // An empty clock is passed on as empty.
        args.now = now;
        engine::BackupItem(engine, args);
    };
}

}  // namespace hx::mainwin::run
