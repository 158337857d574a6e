#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tools/update/VersionFile.h"

namespace hx::tools {

class HttpClient;

inline constexpr char kVersionFileName[] = "HXCurrentVersion.txt";
inline constexpr char kVersionFilePath[] = "/downloads/HXCurrentVersion.txt";
// A version file is a few short lines; anything longer is not one.
inline constexpr std::int64_t kMaxVersionFileBytes = 64 * 1024;

struct UpdateCheckOutcome {
    std::optional<VersionFile> file;  // empty: the check failed
    bool cancelled = false;
    std::string error;  // why it failed, for standard error
};

// "http://" + host + the version file's path.
std::string VersionFileUrl(const std::string& updateHost);

// HEAD, then GET of the version file into the local copy in `dataFolder` (with its trailing
// "/"): the copy becomes exactly the downloaded bytes, or stays as it was when anything fails.
// `announcedLength` hears the HEAD's content length (-1: none) before the GET starts.
UpdateCheckOutcome CheckForUpdate(HttpClient& client, const std::string& updateHost,
                                  const QString& dataFolder,
                                  const std::function<void(std::int64_t)>& announcedLength);

}  // namespace hx::tools
