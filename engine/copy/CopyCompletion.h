#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "platform/FileInfo.h"
#include "platform/FileSystem.h"

// The steps every copy (plain, encrypting, decrypting) ends with, kept in one place so the
// copies cannot drift apart.
namespace hx::engine {

// Ends a copy that did not complete: the temporary file goes, the old destination stays, the
// errno (0 for a cancel) is recorded and the display returns to rest.
bool AbandonCopy(Engine& engine, platform::ReplacementFile* replacement, int errorCode);

// Gives a finished copy, still under its temporary name, the source's modification time,
// permission bits, attribute word and compression, so it appears at its real name complete.
// `sourceWord` is the source's attribute word as read after the data was copied.
void ApplyCopyMetadata(Engine& engine, const std::string& source, const std::string& dest,
                       platform::ReplacementFile& replacement, const platform::FileInfo& sourceInfo,
                       std::uint32_t sourceWord);

// In archive mode with clearing on, the source loses its archive bit once it is backed up.
void ClearSourceArchiveBit(Engine& engine, const std::string& source, std::uint32_t sourceWord);

}  // namespace hx::engine
