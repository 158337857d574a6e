#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/copy/CopyRoots.h"

namespace hx::engine {

// Copies `source` over `dest` with file progress and cancel, then carries over the times,
// permission bits, attribute word and compression, and (in archive mode with clearing on)
// clears the source's archive bit. The copy is written beside `dest` under a temporary name
// and renamed into place only when complete, so a failed or cancelled copy leaves the old
// `dest` as it was; a `dest` beneath one of `roots` is reached without following a symlink.
// On failure `LastErrorCode` holds the errno; a cancel records none.
[[nodiscard]] bool CopyFileBuffered(Engine& engine, const CopyRoots& roots,
                                    const std::string& source, const std::string& dest);

// How many bytes one copy step moves. A fixed buffer setting is honoured as it is; otherwise
// small files go in one step that just fits them and larger files in steps of 1 MiB, small
// enough to keep cancel and progress responsive and large enough to copy at disk speed.
std::size_t CopyStepSize(bool fixedBuffer, std::int32_t fixedSize, std::uint64_t fileSize);

// "バックアップ先", the resting caption of the destination list.
extern const char* const kDestinationCaption;

// The caption while `source` is copied: "バックアップ先 <name> 処理中...".
std::string ProcessingCaption(const std::string& source);

// The file progress bar's position after `copied` of `total` bytes (0 for an empty file).
int FileProgressPercent(std::uint64_t copied, std::uint64_t total);

}  // namespace hx::engine
