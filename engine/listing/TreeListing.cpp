#include "engine/listing/TreeListing.h"

#include "platform/DirectoryWalk.h"

namespace hx::engine {

namespace {

bool ListFolder(Engine& engine, std::vector<std::string>& list, const std::string& folder,
                const FolderMet* met) {
    platform::FolderIdentity identity;
    auto entries =
        met ? platform::ListDirectoryKinds(folder, identity) : platform::ListDirectoryKinds(folder);
    if (entries && met) (*met)(folder, identity);
    if (engine.run().CancelRequested) return true;
    if (!entries) return false;
    bool complete = true;
    for (const auto& entry : *entries) {
        engine.host().ProcessPendingMessages();
        // Not one more folder read: a destination of many thousand folders takes a while.
        if (engine.run().CancelRequested) return true;
        if (entry.kind == platform::FileKind::Directory) {
            std::string sub = folder + entry.name + "/";
            list.push_back(sub);
            complete = ListFolder(engine, list, sub, met) && complete;
        } else {
            list.push_back(folder + entry.name);
        }
    }
    return complete;
}

}  // namespace

bool ListTree(Engine& engine, std::vector<std::string>& list, const std::string& folder) {
    return ListFolder(engine, list, folder, nullptr);
}

bool ListTree(Engine& engine, std::vector<std::string>& list, const std::string& folder,
              const FolderMet& met) {
    return ListFolder(engine, list, folder, &met);
}

namespace {

// Counts per entry with the message pump and the cancel test, as a long count must stay
// cancellable on trees of a million files.
bool CountFiles(Engine& engine, const std::string& folder, int& count) {
    auto entries = platform::ListDirectoryKinds(folder);
    if (!entries) return true;
    for (const auto& entry : *entries) {
        engine.host().ProcessPendingMessages();
        if (engine.run().CancelRequested) return false;
        if (entry.kind == platform::FileKind::Directory) {
            if (!CountFiles(engine, folder + entry.name + "/", count)) return false;
        } else {
            ++count;
        }
    }
    return true;
}

}  // namespace

int CountItemFiles(Engine& engine, const std::string& folder) {
    int count = 0;
    if (!engine.run().CancelRequested) CountFiles(engine, folder, count);
    return count;
}

}  // namespace hx::engine
