#include "engine/item/PairLoop.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "engine/cipher/EncryptedCopy.h"
#include "engine/copy/CopyCompletion.h"
#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/CopyPipeline.h"
#include "engine/copy/DestFolders.h"
#include "engine/copy/FileMetadata.h"
#include "engine/copy/StaleTemporaries.h"
#include "engine/filters/ExclusionFilters.h"
#include "engine/item/DestinationDelete.h"
#include "engine/item/ItemLines.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

// A copy's attributes are never set through a symlink that stands in the destination:
// the file it points to is not ours.
void SetCopyAttributes(const std::string& dest, std::uint32_t word) {
    if (!IsSymlink(dest)) (void)platform::SetAttributes(dest, word);
}

std::uint32_t ConversionAttributes(const PatternOptions& options) {
    std::uint32_t word = 0;
    if (options.CBox25()) word += platform::kAttrReadOnly;
    if (options.CBox26()) word += platform::kAttrArchive;
    if (options.CBox28()) word += platform::kAttrHidden;
    if (options.CBox29()) word += platform::kAttrSystem;
    return word;
}

// Creates the folder of a pair ahead of its content: with CBox21 every folder, otherwise only
// one that the next pair lies in, so an empty source folder gets no copy.
void MakeFolderAhead(ItemContext& item, const UpdateList& list, std::size_t i,
                     const std::string& source, const std::string& dest) {
    const BackupItemArgs& args = item.args;
    bool wanted = item.engine.options().CBox21();
    if (!wanted) {
        wanted = i + 1 < list.size() && list.DestPath(i + 1).find(dest) != std::string::npos;
    }
    if (wanted && PassesExcludeList(source, args.exclusionList))
        EnsureDestFolders(item.engine, dest, source);
}

bool PassesFilters(ItemContext& item, const std::string& source) {
    const BackupItemArgs& args = item.args;
    return PassesAllFilters(item.engine, source,
                            args.extensionList.empty() ? nullptr : &args.extensionList,
                            args.exclusionList, args.sizeExclusion, args.size, args.sizeMode);
}

// The folders of the last file copied, made sure of for it. Files that follow in the same
// folder need no second look: the folders exist, and their metadata has just been copied.
struct EnsuredFolders {
    std::string source;
    std::string dest;
};

bool AreEnsured(const EnsuredFolders& ensured, const std::string& source, const std::string& dest) {
    return platform::ParentWithSep(source) == ensured.source &&
           platform::ParentWithSep(dest) == ensured.dest;
}

void EnsureFoldersOnce(Engine& engine, EnsuredFolders& ensured, const std::string& source,
                       const std::string& dest) {
    if (AreEnsured(ensured, source, dest)) return;
    EnsureDestFolders(engine, dest, source);
    ensured = {platform::ParentWithSep(source), platform::ParentWithSep(dest)};
}

// A read-only copy cannot be replaced; given archive alone, it can. The second copy's
// outcome is the pair's.
bool RetryOntoCopy(ItemContext& item, const std::string& source, const std::string& dest) {
    const std::uint32_t word = platform::GetAttributes(source);
    if (!IsSymlink(dest)) (void)platform::GiveArchiveOnly(dest);
    const bool copied = CopyItemFile(item, source, dest);
    SetCopyAttributes(dest, word);
    return copied;
}

bool CopyPair(ItemContext& item, EnsuredFolders& ensured, const std::string& source,
              const std::string& dest) {
    Engine& engine = item.engine;
    const PatternOptions& options = engine.options();
    EnsureFoldersOnce(engine, ensured, source, dest);
    bool copied;
    if (options.CBox24()) {
        const std::uint32_t word = ConversionAttributes(options);
        copied = CopyItemFile(item, source, dest);
        if (options.CBox27()) CopyCompression(source, dest, kForceFileCompression);
        SetCopyAttributes(dest, word);
    } else {
        copied = CopyItemFile(item, source, dest);
    }
    if (!copied && item.args.retry && platform::IsExistingFile(dest)) {
        copied = RetryOntoCopy(item, source, dest);
    }
    return copied;
}

void ReportPair(ItemContext& item, bool copied, const std::string& source,
                const std::string& dest) {
    RunState& run = item.engine.run();
    if (copied)
        WriteCopiedLines(item, source, dest);
    else if (run.LastErrorCode != 0)
        WriteCopyError(item, run.LastErrorCode, source, dest);
}

// Plain copies handed to worker threads, reported in the order of the list. Whatever needs
// the window thread between a file's data and its metadata (attribute conversion, the
// cipher, a fixed buffer, a pause after each file) is copied on that thread instead, after
// the copies in flight have been reported.
class ParallelCopies {
public:
    // How long the oldest copy is waited for before events are processed again.
    static constexpr std::chrono::milliseconds kProgressPoll{15};

    explicit ParallelCopies(ItemContext& item) : item_(item) {}

    bool Suits() const {
        Engine& engine = item_.engine;
        return engine.copyWorkers() > 0 && !item_.args.encryption.on && item_.args.delay <= 0 &&
               !engine.run().FixedCopyBuffer && !engine.options().CBox24();
    }

    void Submit(const std::string& source, const std::string& dest) {
        if (!pipeline_) {
            writeBack_ = item_.engine.fs().StartWriteBack(platform::ParentWithSep(dest));
            pipeline_ =
                std::make_unique<CopyPipeline>(item_.engine.fs(), item_.engine.copyWorkers());
        }
        // A full pipeline is emptied to half, so the wait for a worker is not paid per file.
        if (pipeline_->Full()) {
            while (pipeline_->InFlight() > pipeline_->Capacity() / 2)
                ReportOldest();
        }
        // No copy starts its own write to disk, which would make the copying thread wait for
        // it: the background write-back takes what the copies leave, in larger batches.
        pipeline_->Submit(source, dest, CopyPlanFor(item_.engine, dest));
        while (auto done = pipeline_->TakeOldest(std::chrono::milliseconds(0)))
            Report(*done);
        // The window stays alive however fast the copies come back (the host throttles).
        item_.engine.host().ProcessPendingMessages();
        if (item_.engine.run().CancelRequested) pipeline_->Cancel();
    }

    // Reports every copy in flight; after a cancel, those not yet in place end quietly.
    void Finish() {
        if (!pipeline_) return;
        if (item_.engine.run().CancelRequested) pipeline_->Cancel();
        while (pipeline_->InFlight() > 0)
            ReportOldest();
    }

    // Before folders of the pair are made or given their times: the copies still going into
    // any folder on their way must be in place first, or they would move those times. Copies
    // into other folders go on.
    void SettleFoldersOf(const std::string& source, const std::string& dest) {
        if (!pipeline_) return;
        const EngineState& state = item_.engine.state();
        // The keep-tree place of the source's folders, whose times are given too.
        const std::string mapped = state.DestRoot + platform::StripRoot(source);
        std::size_t count = pipeline_->OldestUpToLastInto([&](std::string_view folder) {
            return dest.starts_with(folder) || mapped.starts_with(folder);
        });
        if (count > 0 && item_.engine.run().CancelRequested) pipeline_->Cancel();
        while (count-- > 0)
            ReportOldest();
    }

    // Runs `makeFolders`; the lines of the folders it creates are written after the copies
    // in flight have been reported.
    template <class F>
    void WithFolderLinesInOrder(F&& makeFolders) {
        std::vector<std::string> lines;
        EngineState& state = item_.engine.state();
        state.HeldFolderLines = &lines;
        makeFolders();
        state.HeldFolderLines = nullptr;
        if (lines.empty()) return;
        if (!pipeline_ || pipeline_->InFlight() == 0) {
            WriteFolderLines(lines);
            return;
        }
        held_.push_back({taken_ + pipeline_->InFlight(), std::move(lines)});
    }

private:
    struct HeldLines {
        std::uint64_t after;  // written once this many copies have been taken
        std::vector<std::string> lines;
    };

    void WriteFolderLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            WriteFolderLine(item_.engine, line);
    }

    // Waits for the oldest copy with the window kept alive: a large file shows its name and
    // progress, and a cancel stops what is not yet in place.
    void ReportOldest() {
        EngineHost& host = item_.engine.host();
        bool shown = false;
        for (;;) {
            if (auto done = pipeline_->TakeOldest(kProgressPoll)) {
                if (shown) {
                    host.SetFileProgress(0);
                    host.SetDestinationCaption(kDestinationCaption);
                }
                Report(*done);
                // Thousands of copies can be ready to report: the window stays alive and a
                // cancel stops those not yet started.
                host.ProcessPendingMessages();
                if (item_.engine.run().CancelRequested) pipeline_->Cancel();
                return;
            }
            host.ProcessPendingMessages();
            if (item_.engine.run().CancelRequested) pipeline_->Cancel();
            if (!shown) {
                host.SetDestinationCaption(ProcessingCaption(pipeline_->OldestSource()));
                host.SetFileProgressMax(100);
                shown = true;
            }
            const auto [copied, total] = pipeline_->OldestProgress();
            host.SetFileProgress(FileProgressPercent(copied, total));
        }
    }

    void Report(CopyPipeline::Done& done) {
        ReportCopy(done);
        ++taken_;
        while (!held_.empty() && held_.front().after <= taken_) {
            WriteFolderLines(held_.front().lines);
            held_.pop_front();
        }
    }

    void ReportCopy(CopyPipeline::Done& done) {
        RunState& run = item_.engine.run();
        run.LastErrorCode = 0;
        if (done.outcome.end == CopyEnd::Cancelled) return;
        bool copied = done.outcome.end == CopyEnd::Copied;
        if (!copied) {
            run.LastErrorCode = done.outcome.error;
            if (item_.args.retry && !run.CancelRequested && platform::IsExistingFile(done.dest))
                copied = RetryOntoCopy(item_, done.source, done.dest);
        }
        ReportPair(item_, copied, done.source, done.dest);
    }

    ItemContext& item_;
    // Before the pipeline, so it ends after the last copy; the run's final flush writes the rest.
    std::unique_ptr<platform::BackgroundWriteBack> writeBack_;
    std::unique_ptr<CopyPipeline> pipeline_;
    std::uint64_t taken_ = 0;     // copies taken from the pipeline
    std::deque<HeldLines> held_;  // folder lines waiting for the copies listed before them
};

}  // namespace

bool CopyItemFile(ItemContext& item, const std::string& source, const std::string& dest) {
    const TCryptItem& crypt = item.args.encryption;
    if (!crypt.on) return CopyFileBuffered(item.engine, source, dest);
    if (crypt.mode == 1) return EncryptCopyFile(item.engine, source, dest, crypt.key);
    return DecryptCopyFile(item.engine, source, dest, crypt.key);
}

bool CopyPairs(ItemContext& item, const UpdateList& list) {
    Engine& engine = item.engine;
    RunState& run = engine.run();
    std::string knownFolder;  // the last folder seen to exist: a file's folder is looked at once
    EnsuredFolders ensured;
    ParallelCopies parallel(item);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (run.CancelRequested) {
            parallel.Finish();
            return false;
        }
        const std::string source = list.SourcePath(i);
        const std::string dest = list.DestPath(i);

        const std::string folder = dest.substr(0, dest.rfind(platform::kSep));
        if (folder != knownFolder) {
            if (platform::IsExistingFolder(folder)) {
                knownFolder = folder;
                // Before the first copy into it, while no copy of this item writes there.
                SweepFolderOnce(engine, folder);
            } else {
                NoteNewFolder(engine, folder);
                // A created folder gets its line after the lines of the files before it.
                parallel.SettleFoldersOf(source, dest);
                parallel.WithFolderLinesInOrder(
                    [&] { MakeFolderAhead(item, list, i, source, dest); });
            }
        }
        if (list.IsFolder(i)) continue;
        // A symlink at the copy's name that leads to the source is no copy of it.
        if (source == dest ||
            (!list.DestMissing(i) && platform::IsSameFile(dest, source) && !IsSymlink(dest))) {
            continue;
        }

        StepProgress(engine);
        run.LastErrorCode = 0;
        if (!PassesFilters(item, source)) continue;
        if (parallel.Suits()) {
            // A new folder's first file gives its parent folders their times again.
            if (!AreEnsured(ensured, source, dest)) {
                parallel.SettleFoldersOf(source, dest);
                parallel.WithFolderLinesInOrder(
                    [&] { EnsureFoldersOnce(engine, ensured, source, dest); });
            }
            parallel.Submit(source, dest);
            continue;
        }
        parallel.Finish();
        run.LastErrorCode = 0;
        ReportPair(item, CopyPair(item, ensured, source, dest), source, dest);
    }
    parallel.Finish();
    return !run.CancelRequested;
}

}  // namespace hx::engine
