#include "engine/item/OrphanMove.h"

#include <cerrno>

#include "engine/copy/CopyFileBuffered.h"
#include "engine/item/DestinationDelete.h"
#include "engine/item/ItemLines.h"
#include "platform/FileInfo.h"
#include "platform/MoveAside.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

Status SetAside(const std::string& path) {
    const Result<std::string> aside = platform::MoveAside(path, path + ".$old");
    return aside ? Status::Ok() : aside.status();
}

// Makes the missing levels of `folder` ("/"-terminated), which lies in the move folder `top`
// ("/"-terminated). A link to a folder serves as the folder, as the user may have placed the
// move folder on another disk so. At and above `top` whatever else stands in the way is the
// user's and the move fails; below it, it is an earlier move's and goes aside.
Status MakeMoveFolders(Engine& engine, const std::string& top, const std::string& folder) {
    if (platform::StatFolder(folder)) return Status::Ok();
    for (std::size_t end = folder.find(platform::kSep, 1); end != std::string::npos;
         end = folder.find(platform::kSep, end + 1)) {
        const std::string level = folder.substr(0, end);
        if (platform::StatFolder(level)) continue;
        Result<bool> made = engine.fs().MakeFolder("", level, 0777);
        if (!made && made.error() == ENOTDIR && level.size() >= top.size()) {
            const Status aside = SetAside(level);
            if (!aside) return aside;
            made = engine.fs().MakeFolder("", level, 0777);
        }
        if (!made) return made.status();
    }
    return Status::Ok();
}

// A plain file at the target is an earlier version of the same file and is replaced; anything
// else there goes aside.
Status MakeWayAtTarget(const std::string& target) {
    const Result<platform::FileInfo> there = platform::StatEntry(target);
    if (!there) return there.error() == ENOENT ? Status::Ok() : there.status();
    if (there->kind == platform::FileKind::Regular && !there->isSymlink) return Status::Ok();
    return SetAside(target);
}

}  // namespace

void MoveOrphan(ItemContext& item, const std::string& path, const std::string& moveFolder) {
    Engine& engine = item.engine;
    const std::string top = platform::WithTrailingSep(moveFolder);
    const std::string target = top + platform::StripRoot(path);
    Status placed = MakeMoveFolders(engine, top, platform::ParentWithSep(target));
    if (placed) placed = MakeWayAtTarget(target);
    if (!placed) {
        WriteMoveError(item, placed.error(), path, target);
        return;
    }
    RunState& run = engine.run();
    run.LastErrorCode = 0;
    if (!CopyFileBuffered(engine, item.roots, path, target)) {
        if (!run.CancelRequested) WriteMoveError(item, run.LastErrorCode, path, target);
        return;
    }
    const Status deleted = DeleteDestinationFile(path, engine.options().deleteIgnoringAttributes());
    if (!deleted) WriteMovedNotDeleted(item, deleted.error(), path, target);
}

}  // namespace hx::engine
