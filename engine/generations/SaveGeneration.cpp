#include "engine/generations/SaveGeneration.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/DestFolders.h"
#include "engine/copy/FolderModes.h"
#include "engine/copy/StaleTemporaries.h"
#include "engine/generations/GenerationNames.h"
#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"

namespace hx::engine {

namespace {

// GenerationSaving is set for exactly the time of one save, whichever way it ends.
class SavingScope {
public:
    explicit SavingScope(Engine& engine) : state_(engine.state()) {
        state_.GenerationSaving = true;
    }
    ~SavingScope() { state_.GenerationSaving = false; }
    SavingScope(const SavingScope&) = delete;
    SavingScope& operator=(const SavingScope&) = delete;

private:
    EngineState& state_;
};

bool Taken(const std::string& path) {
    return platform::StatPath(path).ok();
}

// The packed age of a slot; a missing slot counts as older than any file.
std::int64_t SlotAge(const std::string& path) {
    auto info = platform::StatPath(path);
    if (!info) return -1;
    return platform::PackDosDateTime(info->mtime);
}

bool IsSameFolder(const std::string& a, const std::string& b) {
    auto first = platform::StatFolder(a);
    auto second = platform::StatFolder(b);
    return first && second && first->device == second->device && first->inode == second->inode;
}

// Up to `size` bytes, fewer only at the end of the file.
Result<std::size_t> ReadBlock(platform::ReadableFile& file, char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        auto got = file.Read(buffer + filled, size - filled);
        if (!got) return got.status();
        if (*got == 0) break;
        filled += *got;
    }
    return filled;
}

enum class Comparison { Same, Different, Cancelled };

// Whether the two files hold the same bytes, both as stored (an encrypted copy and its
// generation alike). What cannot be read counts as different: a version is then kept twice
// rather than lost. Block by block with the window's events handled in between, as a copy
// does: a file of several gigabytes must neither freeze the window nor outlast a cancel.
Comparison CompareBytes(Engine& engine, const std::string& a, const std::string& b) {
    auto first = engine.fs().OpenRead(a);
    auto second = engine.fs().OpenRead(b);
    if (!first || !second) return Comparison::Different;
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    const std::unique_ptr<char[]> left(new char[kBlock]);
    const std::unique_ptr<char[]> right(new char[kBlock]);
    for (;;) {
        engine.host().ProcessPendingMessages();
        if (engine.run().CancelRequested) return Comparison::Cancelled;
        const auto leftSize = ReadBlock(**first, left.get(), kBlock);
        const auto rightSize = ReadBlock(**second, right.get(), kBlock);
        if (!leftSize || !rightSize || *leftSize != *rightSize) return Comparison::Different;
        if (*leftSize == 0) return Comparison::Same;
        if (std::memcmp(left.get(), right.get(), *leftSize) != 0) return Comparison::Different;
    }
}

// Same when a slot holds the version of `dest`. Size and time only rule a slot out: tools that
// restore times, fixed-time build outputs and 2-second file systems give different versions
// the same of both.
Comparison HoldsVersion(Engine& engine, const std::string& dest, const std::string& place,
                        const std::string& name, int count, const SlotTest& isSlot) {
    auto current = platform::StatPath(dest);
    if (!current) return Comparison::Different;
    for (int n = 1; n <= count; ++n) {
        if (!isSlot(n)) continue;
        const std::string path = place + GenerationFileName(n, name);
        auto slot = platform::StatPath(path);
        // A link there holds no version of ours, whatever it leads to.
        if (slot && slot->kind == platform::FileKind::Regular && !slot->isSymlink &&
            slot->size == current->size && slot->mtime.tv_sec == current->mtime.tv_sec &&
            slot->mtime.tv_nsec == current->mtime.tv_nsec) {
            const Comparison compared = CompareBytes(engine, dest, path);
            if (compared != Comparison::Different) return compared;
        }
    }
    return Comparison::Different;
}

// A generation carries the attributes of the version it holds; a read-only one must still be
// overwritable when its turn comes, or the rotation would stop for good. The slot itself is
// made writable, never what a symlink planted at its name leads to (the copy replaces such a
// link).
bool OverwriteSlot(Engine& engine, const CopyRoots& roots, const std::string& dest,
                   const std::string& slot) {
    const std::uint32_t word = platform::GetAttributes(slot);
    if (word != platform::kAttrInvalid && (word & platform::kAttrReadOnly)) {
        (void)platform::GiveArchiveOnlyNoFollow(slot);
    }
    return CopyFileBuffered(engine, roots, dest, slot);
}

// Why the copy into a slot just failed.
Status CopyFailure(Engine& engine) {
    const RunState& run = engine.run();
    if (run.CancelRequested) return Status::Error(ECANCELED);
    return Status::Error(run.LastErrorCode != 0 ? run.LastErrorCode : EIO);
}

}  // namespace

std::optional<Status> RotateGeneration(Engine& engine, const CopyRoots& roots,
                                       const std::string& dest, const std::string& place,
                                       const std::string& name, int count, int slot,
                                       const SlotTest& isSlot) {
    if (slot <= count) {
        const std::string path = place + GenerationFileName(slot, name);
        if (!isSlot(slot) || Taken(path)) return std::nullopt;
        if (CopyFileBuffered(engine, roots, dest, path)) return Status::Ok();
        return std::nullopt;
    }
    int oldest = 0;
    std::int64_t oldestAge = 0;
    for (int k = 1; k <= count; ++k) {
        if (!isSlot(k)) continue;
        // With one slot its age is not looked at.
        const std::int64_t age = count > 1 ? SlotAge(place + GenerationFileName(k, name)) : 0;
        if (oldest == 0 || age < oldestAge) {
            oldest = k;
            oldestAge = age;
        }
    }
    // Every name is taken by the copy of a source file: there is no slot to overwrite.
    if (oldest == 0) return Status::Error(EEXIST);
    if (OverwriteSlot(engine, roots, dest, place + GenerationFileName(oldest, name)))
        return Status::Ok();
    return CopyFailure(engine);
}

Status SaveGeneration(Engine& engine, const CopyRoots& roots, const std::string& dest,
                      const std::string& destFolder, const std::string& name, int count,
                      const std::string& generationFolder, const SourceCopyTest& isSourceCopy) {
    SavingScope saving(engine);
    count = ClampGenerationCount(count);
    const std::string place = GenerationPlace(destFolder, generationFolder);
    // A version kept under the name of a source file's copy would overwrite that copy, and the
    // copy of the file would later overwrite the version. A generation folder can lead back to
    // the destination folder under another spelling ("/./", a link to "/").
    const bool besideCopies = place == destFolder || IsSameFolder(place, destFolder);
    const SlotTest isSlot = [&](int slot) {
        return !besideCopies || !isSourceCopy || !isSourceCopy(GenerationFileName(slot, name));
    };
    const bool makesPlace = !generationFolder.empty() && !platform::IsExistingFolder(place);
    if (makesPlace) {
        // The new levels take the compression of the destination folder they mirror.
        const Status made = ForceDestFolders(engine, roots, place, destFolder);
        if (!platform::IsExistingFolder(place)) return Status::Error(made ? ENOTDIR : made.error());
    }
    switch (HoldsVersion(engine, dest, place, name, count, isSlot)) {
        case Comparison::Same:
            return Status::Ok();
        case Comparison::Cancelled:
            return Status::Error(ECANCELED);
        case Comparison::Different:
            break;
    }
    if (makesPlace)
        NoteNewFolder(engine, place);
    else
        SweepFolderOnce(engine, roots, place);

    Status saved = Status::Ok();
    for (int slot = 1;; ++slot) {
        if (engine.options().generationsOverwriteOldest()) {
            if (auto over =
                    RotateGeneration(engine, roots, dest, place, name, count, slot, isSlot)) {
                saved = *over;
                break;
            }
            continue;
        }
        const std::string path = place + GenerationFileName(slot, name);
        if (isSlot(slot) && !Taken(path)) {
            if (CopyFileBuffered(engine, roots, dest, path)) {
                saved = Status::Ok();
                break;
            }
            saved = CopyFailure(engine);
        }
        if (slot >= count) break;
    }
    // The new levels are private until the generation is in them; then they take the modes of
    // the destination folders they mirror.
    if (makesPlace && saved) GiveFolderModesUp(roots, destFolder, place);
    return saved;
}

}  // namespace hx::engine
