#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/copy/CopyPipeline.h"
#include "engine/copy/CopyRoots.h"

namespace hx::engine {

// Plain copies handed to worker threads and reported on the window thread in the order they
// were submitted, so that what a run shows reads as a sequential run: the lines of the
// folders created meanwhile are written at their place among the copies' lines, and a folder
// is given its times only once no copy in flight writes into it. The backup's item and the
// restore copy through it.
class OrderedCopies {
public:
    // How long the oldest copy is waited for before events are processed again.
    static constexpr std::chrono::milliseconds kProgressPoll{15};

    // Called on the window thread for every copy that ended copied or failed (a cancelled
    // one is not reported), with `LastErrorCode` reset. A copy whose time was not kept gets
    // its error line right after.
    using Report = std::function<void(CopyPipeline::Done& done)>;

    // The copies of an item or a restore writing beneath `roots`. Whatever is still in flight
    // when it ends unreported is cancelled.
    OrderedCopies(Engine& engine, CopyRoots roots, Report report);
    OrderedCopies(const OrderedCopies&) = delete;
    OrderedCopies& operator=(const OrderedCopies&) = delete;

    // False when no worker could be had (too few descriptors free, or no thread given): the
    // pair is not taken, and the caller copies it and the rest on its own thread.
    [[nodiscard]] bool Submit(const std::string& source, const std::string& dest,
                              const CopyPlan& plan);

    // Reports every copy in flight; after a cancel, those not yet in place end quietly.
    void Finish();
    // Stops the copies not yet in place, as a cancel does, for a run that cannot go on.
    void Stop();

    // Before folders of the pair are made or given their times: the copies still going into
    // any folder on their way must be in place first, or they would move those times. Copies
    // into other folders go on.
    void SettleFoldersOf(const std::string& source, const std::string& dest);

    // Runs `makeFolders`; the lines of the folders it creates are written after the copies
    // in flight have been reported.
    void WithFolderLinesInOrder(const std::function<void()>& makeFolders);

private:
    struct HeldLines {
        std::uint64_t after;  // written once this many copies have been taken
        std::vector<std::string> lines;
    };

    void WriteFolderLines(const std::vector<std::string>& lines);
    // Waits for the oldest copy with the window kept alive: a large file shows its name and
    // progress, and a cancel stops what is not yet in place.
    void ReportOldest();
    void Take(CopyPipeline::Done& done);
    void CancelIfRequested();

    Engine& engine_;
    const CopyRoots roots_;
    Report report_;
    // Before the pipeline, so it ends after the last copy; the run's final flush writes the rest.
    std::unique_ptr<platform::BackgroundWriteBack> writeBack_;
    std::unique_ptr<CopyPipeline> pipeline_;
    bool noWorkers_ = false;      // none could be had
    std::uint64_t taken_ = 0;     // copies taken from the pipeline
    std::deque<HeldLines> held_;  // folder lines waiting for the copies listed before them
};

}  // namespace hx::engine
