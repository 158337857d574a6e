#include "tools/sedtool/GenerationActions.h"

#include <sys/stat.h>

#include <cerrno>

#include "engine/copy/FileCopyCore.h"
#include "engine/item/DestinationDelete.h"
#include "tools/sedtool/GenerationSearch.h"

namespace hx::tools {

Status CopyToBase(const std::string& generation) {
    const std::string base = GenerationBasePath(generation);
    struct stat st;
    if (stat(base.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Status::Error(EISDIR);
        if (!(st.st_mode & S_IWUSR)) return Status::Error(EACCES);
    }
    engine::CopyObserver quiet;
    const engine::CopyOutcome copied = engine::CopyOneFile(platform::RealFileSystem(), generation,
                                                           base, engine::CopyPlan{}, quiet);
    if (copied.end != engine::CopyEnd::Copied)
        return Status::Error(copied.error ? copied.error : EIO);
    return Status::Ok();
}

Status DeleteGenerationFile(const std::string& generation) {
    return engine::DeleteDestinationFile(generation, true);
}

}  // namespace hx::tools
