#include "engine/update/CollectUpdateList.h"

#include <cerrno>
#include <optional>
#include <unordered_set>

#include "engine/generations/SaveGeneration.h"
#include "engine/progress/ProgressCounters.h"
#include "engine/update/CopyLookup.h"
#include "engine/update/UpdateErrors.h"
#include "platform/Attributes.h"
#include "platform/FileTimes.h"
#include "platform/OpenFolder.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

using platform::DirEntry;
using platform::FileKind;

class Collector {
public:
    Collector(Engine& engine, const UpdateRequest& request, UpdateList& list, SyncList& sync,
              const FolderReader& readFolder)
        : engine_(engine), request_(request), list_(list), sync_(sync), readFolder_(readFolder) {}

    // One level: the item itself, or a subfolder whose pair is `pair`.
    bool Collect(const std::string& source, const std::string& root,
                 std::optional<UpdateList::FolderId> pair);

private:
    bool HandleFile(UpdateList::FolderId folderId, const std::string& sourceFolder,
                    const std::string& destFolder, const DirEntry& entry,
                    const std::string& destName, const Result<platform::FileInfo>& existing,
                    std::unordered_set<std::string>& destNames);
    CompareSettings Settings() const;

    Engine& engine_;
    const UpdateRequest& request_;
    UpdateList& list_;
    SyncList& sync_;
    const FolderReader& readFolder_;
};

CompareSettings Collector::Settings() const {
    const PatternOptions& options = engine_.options();
    CompareSettings settings;
    settings.mode = request_.compareMode;
    settings.attributeChanges = options.CBox30();
    settings.tolerance = options.CBox31();
    settings.toleranceUnits = options.UpDown_Edit_sec();
    return settings;
}

bool Collector::Collect(const std::string& source, const std::string& root,
                        std::optional<UpdateList::FolderId> pair) {
    if (engine_.run().CancelRequested) return false;
    const bool keepTree = engine_.options().CBox22();
    const std::string destFolder =
        keepTree ? root + platform::StripRoot(platform::ParentWithSep(source)) : root;

    std::vector<DirEntry> entries;
    std::string sourceFolder = source;
    auto item = platform::StatPath(source);
    if (item && item->kind == FileKind::Regular && !source.ends_with(platform::kSep)) {
        entries.push_back(DirEntry{platform::FileNameOf(source), *item});
        sourceFolder = platform::ParentWithSep(source);
    } else {
        auto listed = readFolder_(source);
        if (!listed) {
            WriteUpdateError(engine_, listed.error(), source);
            return false;
        }
        entries = std::move(*listed);
    }

    const bool samePair =
        pair && list_.FolderSource(*pair) == sourceFolder && list_.FolderDest(*pair) == destFolder;
    const UpdateList::FolderId folderId =
        samePair ? *pair : list_.AddFolder(sourceFolder, destFolder);

    // The copies' names, and what is there under them, looked for ahead of the loop. One look
    // per file: a destination folder is not read as a whole, as it can hold far more than
    // this item (the flat layout puts every item into the root).
    std::vector<std::string> copyNames(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].info.kind != FileKind::Directory)
            copyNames[i] = ApplyNameCase(request_.nameCase, entries[i].name);
    }
    const platform::OpenFolder destDir(destFolder);
    const auto copies = LookUpCopies(destDir, copyNames, engine_.copyWorkers());

    bool complete = true;
    int unselected = 0;
    std::unordered_set<std::string> destNames;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DirEntry& entry = entries[i];
        if (entry.info.kind == FileKind::Directory) {
            if (!request_.subfolders) continue;
            std::string subSource = source + entry.name + platform::kSep;
            std::string subDest = destFolder + entry.name + platform::kSep;
            const UpdateList::FolderId sub = list_.AddFolderPair(subSource, subDest);
            complete = Collect(subSource, keepTree ? root : subDest, sub) && complete;
            continue;
        }
        if (HandleFile(folderId, sourceFolder, destFolder, entry, copyNames[i], copies[i],
                       destNames)) {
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
                           std::unordered_set<std::string>& destNames) {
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
    if (existing && existing->kind == FileKind::Regular) {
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
            SaveGeneration(engine_, dest, destFolder, destName, request_.generationCount,
                           request_.generationFolder);
        }
    }
    if (selected)
        list_.AddFile(folderId, entry.name, destName, !existing && existing.error() == ENOENT);
    return selected;
}

}  // namespace

bool CollectUpdateList(Engine& engine, const UpdateRequest& request, UpdateList& list,
                       SyncList& sync, const FolderReader& readFolder) {
    Collector collector(engine, request, list, sync, readFolder);
    return collector.Collect(request.sourcePath, request.destRoot, std::nullopt);
}

}  // namespace hx::engine
