#include "engine/update/CopyLookup.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

namespace hx::engine {

namespace {

// Below this many names a thread costs more than it saves.
constexpr std::size_t kNamesPerThread = 256;

}  // namespace

std::vector<Result<platform::FileInfo>> LookUpCopies(const platform::OpenFolder& folder,
                                                     const std::vector<std::string>& names,
                                                     unsigned threads) {
    std::vector<Result<platform::FileInfo>> found(names.size(),
                                                  Result<platform::FileInfo>::Error(ENOENT));
    const auto lookUp = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (!names[i].empty()) found[i] = folder.Stat(names[i]);
        }
    };
    const std::size_t parts = std::min<std::size_t>(threads + 1, names.size() / kNamesPerThread);
    if (parts < 2) {
        lookUp(0, names.size());
        return found;
    }
    const std::size_t share = (names.size() + parts - 1) / parts;
    std::vector<std::jthread> helpers;
    std::size_t part = 1;
    try {
        for (; part < parts; ++part) {
            helpers.emplace_back(lookUp, part * share, std::min(names.size(), (part + 1) * share));
        }
    } catch (const std::system_error&) {
        // No more threads to be had: the calling thread takes the shares left.
    }
    lookUp(0, share);  // the calling thread takes the first share
    if (part < parts) lookUp(part * share, names.size());
    helpers.clear();  // joins: `found` is complete only now
    return found;
}

}  // namespace hx::engine
