#include "engine/update/CollectUpdateList.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <unordered_set>

#include "engine/base/ThreadPool.h"
#include "engine/copy/CopyRoots.h"
#include "engine/generations/GenerationNames.h"
#include "engine/generations/SaveGeneration.h"
#include "engine/progress/ProgressCounters.h"
#include "engine/update/CaseTwins.h"
#include "engine/update/FolderPairRead.h"
#include "engine/update/FoldersPassedOver.h"
#include "engine/update/NameCase.h"
#include "engine/update/SourceCopyNames.h"
#include "engine/update/UpdateErrors.h"
#include "platform/Attributes.h"
#include "platform/FileTimes.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

using platform::DirEntry;
using platform::FileKind;

// Entries walked between two pumps of the host's messages, selected files included: a cancel
// (a SIGTERM comes in through the messages) must reach a walk of a million new files at once.
constexpr unsigned kEntriesPerPump = 128;
constexpr std::chrono::milliseconds kPumpWhileAwaiting{50};

// No file, and no folder the walk goes into (`enter`).
bool HoldsNothingToBackUp(const std::vector<DirEntry>& entries, const std::vector<bool>& enter) {
    return std::none_of(entries.begin(), entries.end(),
                        [](const DirEntry& e) { return e.info.kind == FileKind::Regular; }) &&
           std::find(enter.begin(), enter.end(), true) == enter.end();
}

class Collector {
public:
    Collector(Engine& engine, const UpdateRequest& request, UpdateList& list, SyncList& sync,
              const FolderReader& readFolder, bool readerOnThreads)
        : engine_(engine),
          request_(request),
          list_(list),
          sync_(sync),
          readFolder_(readFolder),
          readerOnThreads_(readerOnThreads),
          passedOver_(request),
          roots_(CopyRoots::ForItem(request.destRoot, request.generationFolder)) {}

    // One level: the item itself, or a subfolder whose pair is `pair`, read ahead into
    // `ahead` when given.
    bool Collect(const std::string& source, const std::string& root,
                 std::optional<UpdateList::FolderId> pair,
                 std::future<FolderPairRead>* ahead = nullptr);

private:
    // The copies' folder of source folder or file `source` under `root`.
    std::string DestFolderOf(const std::string& source, const std::string& root) const {
        return engine_.options().keepTree()
                   ? root + platform::StripRoot(platform::ParentWithSep(source))
                   : root;
    }
    // Whether subfolders are read on other threads ahead of the walk. Not with generations
    // saved, which move copies while the walk goes on, nor with a reader that may not run there.
    bool ReadsAhead() const;
    // Whether the run is cancelled; the reads ahead then read no further folder.
    bool Cancelled();
    bool HandleFile(UpdateList::FolderId folderId, const std::string& sourceFolder,
                    const std::string& destFolder, const DirEntry& entry,
                    const std::string& destName, const Result<platform::FileInfo>& existing,
                    std::unordered_set<std::string>& destNames, SourceCopyNames& copyNames);
    CompareSettings Settings() const;

    Engine& engine_;
    const UpdateRequest& request_;
    UpdateList& list_;
    SyncList& sync_;
    const FolderReader& readFolder_;
    const bool readerOnThreads_;
    FoldersPassedOver passedOver_;
    const CopyRoots roots_;  // what the generations saved are written beneath
    unsigned sincePump_ = 0;
    // Set once the walk has seen the cancel; the reads ahead look at it on their threads.
    std::atomic<bool> stopReading_{false};
};

CompareSettings Collector::Settings() const {
    const PatternOptions& options = engine_.options();
    CompareSettings settings;
    settings.mode = request_.compareMode;
    settings.attributeChanges = options.attributeChangesCount();
    settings.tolerance = options.timeTolerance();
    settings.toleranceUnits = options.toleranceUnits();
    return settings;
}

bool Collector::ReadsAhead() const {
    return request_.subfolders && !request_.generations && engine_.copyWorkers() > 0 &&
           readerOnThreads_;
}

bool Collector::Cancelled() {
    if (!engine_.run().CancelRequested) return false;
    stopReading_ = true;
    return true;
}

bool Collector::Collect(const std::string& source, const std::string& root,
                        std::optional<UpdateList::FolderId> pair,
                        std::future<FolderPairRead>* ahead) {
    if (Cancelled()) return false;
    const bool keepTree = engine_.options().keepTree();
    const std::string destFolder = DestFolderOf(source, root);

    std::string sourceFolder = source;
    auto item = platform::StatPath(source);
    FolderPairRead read =
        item && item->kind == FileKind::Regular && !source.ends_with(platform::kSep)
            ? FilePairRead(DirEntry{platform::FileNameOf(source), *item}, request_.destRoot,
                           destFolder, request_.nameCase)
        : ahead ? ahead->get()
                : ReadFolderPair(readFolder_, source, request_.destRoot, destFolder,
                                 request_.nameCase, engine_.copyWorkers());
    if (!read.entries) {
        WriteUpdateError(engine_, read.entries.error(), source);
        return false;
    }
    const std::vector<DirEntry>& entries = *read.entries;
    const bool fileItem =
        item && item->kind == FileKind::Regular && !source.ends_with(platform::kSep);
    if (fileItem) sourceFolder = platform::ParentWithSep(source);
    // Only the copies of what this item backs up are the user's: a file item's neighbours are
    // not, and their names beside its copy stay slots for its generations.
    SourceCopyNames copyNames([&]() { return read.copyNames; });

    const bool samePair =
        pair && list_.FolderSource(*pair) == sourceFolder && list_.FolderDest(*pair) == destFolder;
    const UpdateList::FolderId folderId =
        samePair ? *pair : list_.AddFolder(sourceFolder, destFolder);
    // Decided once per level, as the reads ahead must take the same folders as the walk.
    passedOver_.FindOwnFolders();
    std::vector<bool> enter = passedOver_.FoldersToEnter(entries);
    if (source.ends_with(platform::kSep) && HoldsNothingToBackUp(entries, enter))
        sync_.NoteEmptySource(source, destFolder);
    const std::vector<bool> twins =
        SetAsideCaseTwins(engine_, request_.destRoot, sourceFolder, destFolder, entries,
                          read.copyNames, request_.subfolders, enter);

    // Subfolders read on other threads a few ahead of the walk, each on one thread: a walk of
    // many folders waits on the file system far more than it computes.
    std::deque<std::future<FolderPairRead>> readsAhead;
    // A read still under way uses this walk's reader: it must end before the walk does. Only
    // a cancelled walk leaves reads behind; the window stays live while those in flight end
    // (the rest read nothing).
    const auto awaitReads = [this](std::deque<std::future<FolderPairRead>>* reads) {
        for (auto& read : *reads) {
            if (!read.valid()) continue;
            while (read.wait_for(kPumpWhileAwaiting) != std::future_status::ready)
                engine_.host().ProcessPendingMessages();
        }
    };
    const std::unique_ptr<std::deque<std::future<FolderPairRead>>, decltype(awaitReads)> readsEnded(
        &readsAhead, awaitReads);
    std::size_t nextAhead = 0;
    const bool aheadOn = ReadsAhead();
    const auto readMoreAhead = [&] {
        for (; aheadOn && nextAhead < entries.size() && readsAhead.size() < engine_.copyWorkers();
             ++nextAhead) {
            if (!enter[nextAhead]) continue;
            std::string subSource = source + entries[nextAhead].name + platform::kSep;
            std::string subDest = destFolder + entries[nextAhead].name + platform::kSep;
            std::string subFolder = DestFolderOf(subSource, keepTree ? root : subDest);
            readsAhead.push_back(engine_.folderReaders().Run([this,
                                                              subSource = std::move(subSource),
                                                              subFolder = std::move(subFolder)] {
                // Queued before the cancel: the walk that asked for it is over.
                if (stopReading_)
                    return FolderPairRead{Result<std::vector<DirEntry>>::Error(ECANCELED), {}, {}};
                return ReadFolderPair(readFolder_, subSource, request_.destRoot, subFolder,
                                      request_.nameCase, 0);
            }));
        }
    };
    readMoreAhead();

    bool complete = true;
    int unselected = 0;
    std::unordered_set<std::string> destNames;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (++sincePump_ >= kEntriesPerPump) {
            sincePump_ = 0;
            engine_.host().ProcessPendingMessages();
        }
        if (Cancelled()) return false;
        const DirEntry& entry = entries[i];
        if (!twins.empty() && twins[i]) {
            if (entry.info.kind == FileKind::Regular) StepProgress(engine_);
            continue;
        }
        if (entry.info.kind == FileKind::Directory || entry.info.kind == FileKind::FolderLink) {
            if (!request_.subfolders) continue;
            if (!enter[i]) {
                passedOver_.WriteNotice(engine_, source, entry);
                continue;
            }
            std::string subSource = source + entry.name + platform::kSep;
            std::string subDest = destFolder + entry.name + platform::kSep;
            const UpdateList::FolderId sub = list_.AddFolderPair(subSource, subDest);
            std::optional<std::future<FolderPairRead>> subRead;
            if (aheadOn) {
                subRead = std::move(readsAhead.front());
                readsAhead.pop_front();
                readMoreAhead();
            }
            complete =
                Collect(subSource, keepTree ? root : subDest, sub, subRead ? &*subRead : nullptr) &&
                complete;
            continue;
        }
        if (HandleFile(folderId, sourceFolder, destFolder, entry, read.copyNames[i], read.copies[i],
                       destNames, copyNames)) {
            continue;
        }
        StepProgress(engine_);
        if (++unselected > 5) {
            unselected = 0;
            engine_.host().ProcessPendingMessages();
        }
    }
    return complete;
}

bool Collector::HandleFile(UpdateList::FolderId folderId, const std::string& sourceFolder,
                           const std::string& destFolder, const DirEntry& entry,
                           const std::string& destName, const Result<platform::FileInfo>& existing,
                           std::unordered_set<std::string>& destNames, SourceCopyNames& copyNames) {
    const std::string dest = destFolder + destName;
    if (request_.nameCase == kNameLower || request_.nameCase == kNameUpper) {
        // Two source names that come out alike in the requested case would share one copy.
        if (!destNames.insert(destName).second) {
            WriteUpdateError(engine_, EEXIST, sourceFolder + entry.name, dest);
            return false;
        }
    }
    if (!sync_.empty()) sync_.Strike(dest);

    bool selected = !request_.noNewFiles;
    if (existing && existing->isSymlink) {
        // A link is no copy, whatever it leads to: compared, it could pass a file outside for
        // the backup. It is replaced by the copy (the link itself), with no generation made of
        // what it leads to.
        selected = true;
    } else if (existing && existing->kind == FileKind::Regular) {
        const CompareSettings settings = Settings();
        // The rules only compare the two times, and equal seconds pack alike: an unchanged
        // copy, the common case, needs no conversion to local time.
        const bool sameSecond = entry.info.mtime.tv_sec == existing->mtime.tv_sec;
        CompareFacts sourceFacts{sameSecond ? 0 : platform::PackDosDateTime(entry.info.mtime),
                                 entry.info.size};
        CompareFacts destFacts{sameSecond ? 0 : platform::PackDosDateTime(existing->mtime),
                               existing->size};
        if (NeedsSourceAttributes(settings)) {
            sourceFacts.attributes = platform::GetAttributes(sourceFolder + entry.name);
        }
        if (NeedsDestAttributes(settings)) destFacts.attributes = platform::GetAttributes(dest);
        selected = IsChanged(settings, sourceFacts, destFacts);
        if (selected && request_.generations) {
            const Status saved = SaveGeneration(
                engine_, roots_, dest, destFolder, destName, request_.generationCount,
                request_.generationFolder,
                [&copyNames](const std::string& name) { return copyNames.Contains(name); });
            if (!saved) {
                // The copy keeps the only older version, so it is not replaced without its
                // generation.
                if (!engine_.run().CancelRequested) {
                    WriteUpdateError(engine_, saved.error(), dest,
                                     GenerationPlace(destFolder, request_.generationFolder));
                }
                selected = false;
            }
        }
    }
    if (selected)
        list_.AddFile(folderId, entry.name, destName, !existing && existing.error() == ENOENT);
    return selected;
}

}  // namespace

bool CollectUpdateList(Engine& engine, const UpdateRequest& request, UpdateList& list,
                       SyncList& sync, const FolderReader& readFolder) {
    using Reader = Result<std::vector<DirEntry>> (*)(const std::string&);
    const Reader* reader = readFolder.target<Reader>();
    const bool onThreads = reader && *reader == &platform::ListDirectoryWithFolderLinks;
    Collector collector(engine, request, list, sync, readFolder, onThreads);
    return collector.Collect(request.sourcePath, request.destRoot, std::nullopt);
}

bool CollectUpdateListReadingAhead(Engine& engine, const UpdateRequest& request, UpdateList& list,
                                   SyncList& sync, const FolderReader& readFolder) {
    Collector collector(engine, request, list, sync, readFolder, true);
    return collector.Collect(request.sourcePath, request.destRoot, std::nullopt);
}

}  // namespace hx::engine
