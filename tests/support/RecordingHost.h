#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineHost.h"
#include "tests/support/TestOptions.h"

namespace hx::test {

// An engine host that records every display call and answers questions from a script.
class RecordingHost : public engine::EngineHost {
public:
    RecordingHost() = default;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    TestOptions options;
    engine::RunState run;

    std::vector<std::string> pane;          // the result pane as it stands
    std::vector<std::string> allPaneLines;  // every line ever added, clears ignored
    int paneClears = 0;
    std::vector<std::string> captions;  // every destination caption set, in order
    std::vector<int> fileProgress;      // every file-progress position set
    int fileProgressMax = 0;
    int progressPosition = 0;
    int progressMax = 0;  // 0 means no limit
    std::vector<std::string> percentTexts;
    std::vector<std::string> mainLog;
    std::vector<std::string> errorLog;
    std::vector<std::string> questions;
    std::deque<engine::DeletionAnswer> answers;  // answered in order; empty means No
    std::vector<std::string> sourceItems;        // rows of the source list
    int pumps = 0;
    // Called at every message pump, e.g. to cancel in the middle of a copy.
    std::function<void(RecordingHost&)> onPump;

    // How many of allPaneLines tell of a file copied or failed ("<from> --> <to>").
    int FileLinesAdded() const;

    const engine::PatternOptions& Options() const override { return reader_; }
    engine::RunState& Run() override { return run; }

    void AddResultLine(const std::string& text) override;
    void ClearResultPane() override;
    std::string ShortenPath(const std::string& path) const override { return path; }
    int ProgressPosition() const override { return progressPosition; }
    void SetProgressPosition(int position) override;
    void SetProgressPercent(const std::string& text) override { percentTexts.push_back(text); }
    void SetProgressMaximum(int maximum) override { progressMax = maximum; }
    void SetFileProgressMax(int maximum) override { fileProgressMax = maximum; }
    void SetFileProgress(int position) override { fileProgress.push_back(position); }
    void SetDestinationCaption(const std::string& text) override { captions.push_back(text); }
    std::string SourceItemPath(int index) const override;
    void ProcessPendingMessages() override;
    engine::DeletionAnswer AskDeletion(const std::string& text) override;
    void WriteMainLogLine(const std::string& text) override { mainLog.push_back(text); }
    void WriteErrorLogLine(const std::string& text) override { errorLog.push_back(text); }

private:
    TestOptionsReader reader_{options};
};

}  // namespace hx::test
