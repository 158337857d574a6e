#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "platform/Result.h"
#include "tools/update/UpdateSignature.h"

namespace hx::tools {

class HttpClient;

inline constexpr char kUpdaterFileName[] = "HXUPDATE.EXE";
// The updater is one installer of the program, a few megabytes; this leaves room many times
// over, while a peer that sends without end is stopped before it fills the disk.
inline constexpr std::int64_t kMaxUpdaterBytes = 64 * 1024 * 1024;
// A detached signature is 64 bytes.
inline constexpr std::int64_t kMaxSignatureBytes = 1024;

struct UpdaterOutcome {
    bool ok = false;
    bool cancelled = false;
    std::string error;  // why it failed, for standard error
    std::string path;   // the verified updater, ready to start
};

// Downloads "http://" + `location` (host and path from the version file) and its detached
// signature at the same address + ".sig". The download goes to a private temporary file
// (mode 0600) in `dataFolder`; only when `key`'s signature of exactly its bytes verifies does
// it become the executable "HXUPDATE.EXE" there. Anything else leaves no updater behind.
UpdaterOutcome DownloadUpdater(HttpClient& client, const std::string& location,
                               const QString& dataFolder, const UpdateKey& key);

// Starts the verified updater with no arguments in `dataFolder`, detached, never through a
// shell or the desktop's file associations.
Status StartUpdater(const std::string& path, const QString& dataFolder);

}  // namespace hx::tools
