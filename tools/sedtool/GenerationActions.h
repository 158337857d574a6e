#pragma once

#include <string>

#include "platform/Result.h"

// What the generation explorer does to a generation file. Each step either succeeds whole or
// leaves the files as they were, and says why it failed.
namespace hx::tools {

enum class RestoreMode {
    Replace = 1,  // "元のファイル名に戻す": the generation becomes the base file
    KeepGeneration = 2,  // "世代ファイルを残して元のファイル名に戻す": a copy, the generation stays
};

// Copies the generation over its base file, keeping its times and attributes. A read-only
// base file is refused (EACCES) as the system the backups come from refuses it; a failed copy
// leaves the base file as it was.
Status CopyToBase(const std::string& generation);

// Gives the file the archive attribute alone and deletes it (a symlink itself, never its
// target).
Status DeleteGenerationFile(const std::string& generation);

}  // namespace hx::tools
