#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/ProtectedPaths.h"
#include "platform/BeneathFolder.h"
#include "platform/FileSystem.h"

namespace hx::engine {

class ThreadPool;

// The values the engine keeps between calls; none of them is a setting.
struct EngineState {
    std::string LastMappedFolder;     // folder whose metadata was copied last; never cleared
    std::string EarlierMappedFolder;  // the folder treated before it
    std::string CurrentCipherKey;     // key text of the running encrypting or decrypting copy
    bool GenerationSaving = false;    // a generation copy is being made
    // While set, the lines of created folders wait here, to be written among the lines of
    // copies still in flight at their place in the list (WriteFolderLine).
    std::vector<std::string>* HeldFolderLines = nullptr;
    // The folders of the running item or restore already cleared of stale temporary files
    // (or made by it), and the moment it began: only older files count as stale.
    std::unordered_set<std::string> SweptFolders;
    timespec SweepBefore{};
    // The destination folders (without a trailing "/") the running item or restore could not
    // make; what lies beneath them is not tried.
    std::set<std::string> UnmadeFolders;
    // The clock of the running item's log lines; empty: the system's.
    std::function<std::time_t()> Now;
    // The protected sources an error line has named since the protected paths were set.
    std::set<std::string> NamedSources;
    // The run's destination roots as it first found them, and whether one has gone since: the
    // run then copies nothing more (DestinationRoot.h). A new run starts without them.
    std::map<std::string, platform::FolderIdentity> FoundDestRoots;
    bool DestRootLost = false;
    // Set when a run starts; then, while each of its items runs, its root is watched.
    bool RunWatchesDestRoots = false;
    bool ItemWatchesDestRoot = false;
    // The found roots pinned while an item writes beneath them (DestinationRootPins).
    std::map<std::string, std::unique_ptr<platform::PinnedRoot>> RootPins;
    // Whether each destination root of the run tells letter case apart, and on those that do
    // not, the copies the run made: the hash of each copy's name in upper case, with the hash
    // of the name itself (LetterCaseClaims.h). A new run starts without them.
    std::map<std::string, bool> CaseBlindRoots;
    std::unordered_map<std::size_t, std::size_t> CaseBlindCopies;
};

// What every engine routine works with: its host, the file system and the kept state.
// One instance per window (or per test), so tests start from fresh state.
class Engine {
public:
    explicit Engine(EngineHost& host, platform::FileSystem& fs = platform::RealFileSystem());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    EngineHost& host() { return host_; }
    const PatternOptions& options() const { return host_.Options(); }
    RunState& run() { return host_.Run(); }
    platform::FileSystem& fs() { return fs_; }
    EngineState& state() { return state_; }

    // Worker threads for plain copies; 0 copies every file on the calling thread. A file
    // system other than the real one (a test double) gets none unless set here, as it need
    // not be safe to call from several threads.
    unsigned copyWorkers() const { return copyWorkers_; }
    void setCopyWorkers(unsigned workers) { copyWorkers_ = workers; }
    // Threads that read folders ahead of a walk, as many as the copy workers and the free
    // descriptors allow: made at the first use and kept, so a walk of many folders makes no
    // thread per folder. Without any, a read handed over is made at once.
    ThreadPool& folderReaders();

    // What the syncs of the run must pass over; set by the run before its items, once its logs
    // are open (links are resolved when set). Setting it starts a new run: a protected source
    // is named once again, and the destination roots are found and tried anew.
    const ProtectedPaths& protectedPaths() const { return protectedPaths_; }
    void setProtectedPaths(ProtectedPaths paths);
    // The same with their symlinks resolved once when they were set, not again for each item.
    const std::vector<ProtectedPlace>& protectedPlaces() const { return protectedPlaces_; }
    // The protected folder that is `folder`, by whatever path it was reached; nullptr for none.
    const ProtectedPlace* protectedFolderAt(const platform::FolderIdentity& folder) const;

private:
    EngineHost& host_;
    platform::FileSystem& fs_;
    EngineState state_;
    unsigned copyWorkers_;
    std::unique_ptr<ThreadPool> folderReaders_;
    ProtectedPaths protectedPaths_;
    std::vector<ProtectedPlace> protectedPlaces_;
    // (identity, index in protectedPlaces_) of the protected folders, sorted.
    std::vector<std::pair<platform::FolderIdentity, std::size_t>> protectedFolders_;
};

}  // namespace hx::engine
