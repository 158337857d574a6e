#include "engine/item/ItemContext.h"

#include "engine/listtext/ReportTexts.h"
#include "platform/Paths.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace hx::engine {

ItemContext ItemContextFor(Engine& engine, const BackupItemArgs& args) {
    ItemContext item{engine, args, "", "", {}, false};
    item.generationFolder = args.generationFolder.empty() || platform::IsRoot(args.generationFolder)
                                ? args.generationFolder
                                : platform::WithTrailingSep(args.generationFolder);
    item.destRoot = platform::WithTrailingSep(args.destinationPath);
    item.roots = CopyRoots::ForItem(item.destRoot, item.generationFolder);
    return item;
}

std::string ItemContext::LogTime() const {
    return LogTimeText(args.now ? args.now() : std::time(nullptr));
}

void ItemContext::Pause(int milliseconds) const {
    if (args.pause) {
        args.pause(milliseconds);
        return;
    }
    // In short slices with the message pump between them, so a long delay never freezes the
    // window and a cancel ends it at once.
    constexpr int kSlice = 50;
    while (milliseconds > 0 && !engine.run().CancelRequested) {
        const int slice = std::min(milliseconds, kSlice);
        std::this_thread::sleep_for(std::chrono::milliseconds(slice));
        milliseconds -= slice;
        engine.host().ProcessPendingMessages();
    }
}

}  // namespace hx::engine
