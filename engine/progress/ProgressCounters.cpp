/*
 * Keeps the run's line, file and progress counters in RunState and turns them into host calls that
 * clear the result pane, add notice lines and move the progress bar. CountUpdatedFile goes through
 * CountLogLine before writing its notice, so notices share the pane's line limit. StepProgress
 * reads the position back from the host, so the bar itself holds the running count.
 */
#include "engine/progress/ProgressCounters.h"

#include <charconv>

#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {
constexpr int kPaneLineLimit = 150;
constexpr int kUpdateNoticeEvery = 500;
}  // namespace

void CountLogLine(Engine& engine) {
    RunState& run = engine.run();
    run.LogLineCount += 1;
    // Reset to zero, not one: the line that triggered the clear is not counted toward the next
    // limit.
    if (run.LogLineCount > kPaneLineLimit) {
        engine.host().ClearResultPane();
        run.LogLineCount = 0;
    }
}

void CountUpdatedFile(Engine& engine) {
    RunState& run = engine.run();
    run.UpdatedFileCount += 1;
    run.UpdateNoticeCounter += 1;
    if (run.UpdateNoticeCounter >= kUpdateNoticeEvery) {
        CountLogLine(engine);
        engine.host().AddResultLine("ただいまの更新状況 " + std::to_string(run.UpdatedFileCount) +
                                    " 個のファイル更新終了");
        run.UpdateNoticeCounter = 0;
    }
}

std::string PercentText(float percent) {
    char buffer[64];
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer - 1, percent, std::chars_format::fixed, 2).ptr;
    *end++ = '%';
    return std::string(buffer, end);
}

void StepProgress(Engine& engine) {
    RunState& run = engine.run();
    if (!run.ShowProgress) return;
    EngineHost& host = engine.host();
    host.SetProgressPosition(host.ProgressPosition() + 1);
    // A zero total leaves the percentage text unchanged and avoids a division by zero.
    if (run.ProgressTotal == 0) return;
    // Single precision on purpose: the percentage is shown with two decimals only.
    float percent = static_cast<float>(host.ProgressPosition()) /
                    static_cast<float>(run.ProgressTotal) * 100.0f;
    host.SetProgressPercent(PercentText(percent));
}

void NoteItemPhase(Engine& engine, int itemIndex, int phase) {
    EngineHost& host = engine.host();
    const std::string item = host.SourceItemPath(itemIndex);
    if (platform::IsExistingFile(item)) return;
    const char* note = nullptr;
    switch (phase) {
        case 1:
            note = "バックアップ同期情報　取得中...　";
            break;
        case 2:
            note = "ファイル更新情報　取得中...　";
            break;
        case 3:
            note = "更新処理中...　";
            break;
        default:
            return;
    }
    host.AddResultLine(note + platform::DisplayPath(item));
    host.ProcessPendingMessages();
}

}  // namespace hx::engine
