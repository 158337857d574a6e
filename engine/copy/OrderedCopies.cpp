#include "engine/copy/OrderedCopies.h"

#include <string_view>

#include "engine/copy/CopyCompletion.h"
#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/DestFolders.h"
#include "platform/Paths.h"
#include "platform/ProcessLimits.h"

namespace hx::engine {

OrderedCopies::OrderedCopies(Engine& engine, CopyRoots roots, Report report)
    : engine_(engine), roots_(std::move(roots)), report_(std::move(report)) {}

bool OrderedCopies::Submit(const std::string& source, const std::string& dest,
                           const CopyPlan& plan) {
    if (noWorkers_) return false;
    if (!pipeline_) {
        const unsigned workers =
            WorkersWithinDescriptors(engine_.copyWorkers(), platform::FreeDescriptors());
        if (workers > 0) pipeline_ = std::make_unique<CopyPipeline>(engine_.fs(), workers);
        if (!pipeline_ || pipeline_->Workers() == 0) {
            pipeline_.reset();
            noWorkers_ = true;
            return false;
        }
        writeBack_ = engine_.fs().StartWriteBack(platform::ParentWithSep(dest));
    }
    // A full pipeline is emptied to half, so the wait for a worker is not paid per file.
    if (pipeline_->Full()) {
        while (pipeline_->InFlight() > pipeline_->Capacity() / 2)
            ReportOldest();
    }
    // No copy starts its own write to disk, which would make the copying thread wait for it:
    // the background write-back takes what the copies leave, in larger batches.
    pipeline_->Submit(source, dest, plan);
    while (auto done = pipeline_->TakeOldest(std::chrono::milliseconds(0)))
        Take(*done);
    // The window stays alive however fast the copies come back (the host throttles).
    engine_.host().ProcessPendingMessages();
    CancelIfRequested();
    return true;
}

void OrderedCopies::Finish() {
    if (!pipeline_) return;
    CancelIfRequested();
    while (pipeline_->InFlight() > 0)
        ReportOldest();
}

void OrderedCopies::Stop() {
    if (pipeline_) pipeline_->Cancel();
}

void OrderedCopies::SettleFoldersOf(const std::string& source, const std::string& dest) {
    if (!pipeline_) return;
    // The keep-tree place of the source's folders, whose times are given too.
    const std::string mapped = roots_.destRoot + platform::StripRoot(source);
    std::size_t count = pipeline_->OldestUpToLastInto([&](std::string_view folder) {
        return dest.starts_with(folder) || mapped.starts_with(folder);
    });
    if (count > 0) CancelIfRequested();
    while (count-- > 0)
        ReportOldest();
}

void OrderedCopies::WithFolderLinesInOrder(const std::function<void()>& makeFolders) {
    std::vector<std::string> lines;
    EngineState& state = engine_.state();
    state.HeldFolderLines = &lines;
    {
        // Not left pointing at `lines` should the run stop on a limit of the system meanwhile.
        const auto release = [](EngineState* held) { held->HeldFolderLines = nullptr; };
        const std::unique_ptr<EngineState, decltype(release)> held(&state, release);
        makeFolders();
    }
    if (lines.empty()) return;
    if (!pipeline_ || pipeline_->InFlight() == 0) {
        WriteFolderLines(lines);
        return;
    }
    held_.push_back({taken_ + pipeline_->InFlight(), std::move(lines)});
}

void OrderedCopies::WriteFolderLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        WriteFolderLine(engine_, line);
}

void OrderedCopies::ReportOldest() {
    EngineHost& host = engine_.host();
    bool shown = false;
    for (;;) {
        if (auto done = pipeline_->TakeOldest(kProgressPoll)) {
            if (shown) {
                host.SetFileProgress(0);
                host.SetDestinationCaption(kDestinationCaption);
            }
            Take(*done);
            // Thousands of copies can be ready to report: the window stays alive and a cancel
            // stops those not yet started.
            host.ProcessPendingMessages();
            CancelIfRequested();
            return;
        }
        host.ProcessPendingMessages();
        CancelIfRequested();
        if (!shown) {
            host.SetDestinationCaption(ProcessingCaption(pipeline_->OldestSource()));
            host.SetFileProgressMax(100);
            shown = true;
        }
        const auto [copied, total] = pipeline_->OldestProgress();
        host.SetFileProgress(FileProgressPercent(copied, total));
    }
}

void OrderedCopies::Take(CopyPipeline::Done& done) {
    engine_.run().LastErrorCode = 0;
    if (done.outcome.end != CopyEnd::Cancelled) report_(done);
    if (done.outcome.end == CopyEnd::Copied && done.outcome.timeError != 0)
        WriteTimeNotKept(engine_, done.outcome.timeError, done.dest);
    ++taken_;
    while (!held_.empty() && held_.front().after <= taken_) {
        WriteFolderLines(held_.front().lines);
        held_.pop_front();
    }
}

void OrderedCopies::CancelIfRequested() {
    if (engine_.run().CancelRequested) pipeline_->Cancel();
}

}  // namespace hx::engine
