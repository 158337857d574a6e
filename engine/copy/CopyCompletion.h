#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/copy/CopyRoots.h"
#include "engine/copy/FileCopyCore.h"
#include "platform/FileInfo.h"
#include "platform/FileSystem.h"

// The steps every copy (plain, encrypting, decrypting) ends with, kept in one place so the
// copies cannot drift apart.
namespace hx::engine {

// Ends a copy that did not complete: the temporary file goes, the old destination stays, the
// errno (0 for a cancel) is recorded and the display returns to rest.
bool AbandonCopy(Engine& engine, platform::ReplacementFile* replacement, int errorCode);

// Ends a copy made on the window thread: true when it is in place, with the line of a time
// that was not kept; otherwise as AbandonCopy.
bool EndCopy(Engine& engine, const CopyOutcome& outcome, const std::string& dest);

// "Error:<code> 更新日時設定  D --- <system text>": pane, error count, error log. The copy
// `dest` is complete and stays; only its time is not the source's.
void WriteTimeNotKept(Engine& engine, int code, const std::string& dest);

// What the options and the engine's state decide for a copy made now to `dest`, written
// beneath its root among `roots`.
CopyPlan CopyPlanFor(Engine& engine, const CopyRoots& roots, const std::string& dest);

// Gives a finished copy, still under its temporary name, the source's times, permission bits,
// attribute word and compression (forced, or the source's), so it appears at its real name
// `dest` complete. `sourceWord` is the source's attribute word, of the file whose data was
// copied. Fails only when the times were not kept: a copy that carries its copying time would
// look newer than a changed source and never be replaced. The other steps never fail a copy.
[[nodiscard]] Status ApplyCopyMetadata(platform::ReplacementFile& replacement,
                                       const std::string& dest,
                                       const platform::FileInfo& sourceInfo,
                                       std::uint32_t sourceWord, bool forceCompression);

// The source loses its archive bit once it is backed up (archive mode with clearing on). The
// stamp goes onto the file open as `sourceFd`, the one whose data was copied, even if the name
// has been given to a new file meanwhile (-1: onto `source`). It records `copied`, the size and
// time confirmed for the bytes copied: a rewrite since then keeps the archive bit, and the
// next run copies it.
void ClearSourceArchiveBit(int sourceFd, const std::string& source, std::uint32_t sourceWord,
                           const platform::FileInfo& copied);

}  // namespace hx::engine
