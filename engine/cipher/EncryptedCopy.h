#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/copy/CopyRoots.h"

// The encrypted twins of the plain copy: the data passes through the file cipher on the way,
// with the same progress, cancel, error capture and metadata as CopyFileBuffered.
namespace hx::engine {

// Enciphers `source` into `dest` with the cipher key text `keyText`. The copy is written
// beside `dest` under a temporary name and renamed into place only when complete, so a failed
// or cancelled copy leaves the old `dest` as it was; a `dest` beneath one of `roots` is reached
// without following a symlink. On failure `LastErrorCode` holds the errno (kSourceChanged: the
// source changed size meanwhile or kept being rewritten); a cancel records none. In archive mode
// with clearing on, the source's archive bit is cleared afterwards.
[[nodiscard]] bool EncryptCopyFile(Engine& engine, const CopyRoots& roots,
                                   const std::string& source, const std::string& dest,
                                   const std::string& keyText);

// Deciphers `source` into `dest`, as EncryptCopyFile, but never touches the source's archive
// bit. Data that is not a whole number of blocks, or whose padding is impossible, fails with
// EBADMSG and writes nothing. A wrong key is not noticed otherwise: the output is meaningless,
// shortened by the value of its last deciphered byte.
[[nodiscard]] bool DecryptCopyFile(Engine& engine, const CopyRoots& roots,
                                   const std::string& source, const std::string& dest,
                                   const std::string& keyText);

}  // namespace hx::engine
