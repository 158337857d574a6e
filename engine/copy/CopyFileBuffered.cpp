/*
 * Connects one buffered copy to the window. CopyFileBuffered runs CopyOneFile with a plan from
 * CopyPlanFor and a HostCopyObserver. The observer turns each step into caption, progress and
 * message-pump updates, and it reads the cancel flag. EndCopy then settles the result. The step
 * size, caption text and percentage helpers are shared with other callers.
 */
#include "engine/copy/CopyFileBuffered.h"

#include <cmath>

#include "engine/copy/CopyCompletion.h"
#include "engine/copy/FileCopyCore.h"
#include "platform/Paths.h"

namespace hx::engine {

const char* const kDestinationCaption = "バックアップ先";

std::size_t CopyStepSize(bool fixedBuffer, std::int32_t fixedSize, std::uint64_t fileSize) {
    // A fixed setting of zero or below falls back to 8192 bytes.
    if (fixedBuffer) return fixedSize > 0 ? static_cast<std::size_t>(fixedSize) : 8192;
    if (fileSize == 0) return 8192;
    // Example: a 1,500-byte file fails this test and gets a 2048-byte step; a 5,000-byte file gets
    // 1 MiB.
    if (fileSize <= 1024) return 1024;
    if (fileSize <= 2048) return 2048;
    if (fileSize <= 4096) return 4096;
    return 1024 * 1024;
}

std::string ProcessingCaption(const std::string& source) {
    return std::string(kDestinationCaption) + " " +
           platform::DisplayPath(platform::FileNameOf(source)) + " 処理中...";
}

int FileProgressPercent(std::uint64_t copied, std::uint64_t total) {
    if (total == 0) return 0;
    // Rounded to the nearest percent: 1 of 3 bytes gives 33, and 2 of 3 gives 67.
    return static_cast<int>(std::lround(static_cast<double>(copied) / total * 100.0));
}

namespace {

// The copy's moments on the window: the file's name in the caption, the file progress bar,
// and events processed (and the cancel flag looked at) between steps.
class HostCopyObserver final : public CopyObserver {
public:
    HostCopyObserver(Engine& engine, const std::string& source)
        : engine_(engine), host_(engine.host()), source_(source) {}

    void Opened(std::uint64_t, std::size_t) override {
        // The per-file caption is shown only with adaptive step sizes.
        if (!engine_.run().FixedCopyBuffer) host_.SetDestinationCaption(ProcessingCaption(source_));
    }
    void Created() override {
        host_.SetFileProgressMax(100);
        host_.SetFileProgress(0);
    }
    bool Continue() override {
        // Pumping messages here lets a cancel click set CancelRequested before the flag is read.
        host_.ProcessPendingMessages();
        return !engine_.run().CancelRequested;
    }
    void Moved(std::uint64_t copied, std::uint64_t total) override {
        if (total > 0) host_.SetFileProgress(FileProgressPercent(copied, total));
    }
    void DataDone() override {
        host_.SetFileProgress(0);
        host_.SetDestinationCaption(kDestinationCaption);
        host_.ProcessPendingMessages();
    }

private:
    Engine& engine_;
    EngineHost& host_;
    // A reference is safe here because the observer lives only inside CopyFileBuffered, while
    // `source` is alive.
    const std::string& source_;
};

}  // namespace

bool CopyFileBuffered(Engine& engine, const CopyRoots& roots, const std::string& source,
                      const std::string& dest) {
    HostCopyObserver observer(engine, source);
    const CopyOutcome outcome =
        CopyOneFile(engine.fs(), source, dest, CopyPlanFor(engine, roots, dest), observer);
    return EndCopy(engine, outcome, dest);
}

}  // namespace hx::engine
