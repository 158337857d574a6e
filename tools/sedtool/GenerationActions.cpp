/*
 * Carries out the generation explorer's two file actions: copying a generation onto its base path
 * and deleting a generation. Each returns a Status that carries an errno value on failure.
 */
#include "tools/sedtool/GenerationActions.h"

#include <cerrno>

#include "engine/copy/FileCopyCore.h"
#include "engine/item/DestinationDelete.h"
#include "platform/FileInfo.h"
#include "tools/sedtool/GenerationSearch.h"

namespace hx::tools {

Status CopyToBase(const std::string& generation) {
    const std::string base = GenerationBasePath(generation);
    // A folder at the base path is refused before any copying starts, so the folder is never
    // touched.
    if (platform::StatFolder(base).ok()) return Status::Error(EISDIR);
    // Only the owner's write bit is tested. A missing base file passes this check, and the copy
    // creates it.
    if (auto info = platform::StatPath(base); info.ok() && !(info->mode & 0200))
        return Status::Error(EACCES);
    engine::CopyObserver quiet;
    const engine::CopyOutcome copied = engine::CopyOneFile(platform::RealFileSystem(), generation,
                                                           base, engine::CopyPlan{}, quiet);
    // A failed copy that carries no error value of its own is reported as EIO.
    if (copied.end != engine::CopyEnd::Copied)
        return Status::Error(copied.error ? copied.error : EIO);
    return Status::Ok();
}

Status DeleteGenerationFile(const std::string& generation) {
    return engine::DeleteDestinationFile(generation, true);
}

}  // namespace hx::tools
