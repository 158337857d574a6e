/*
 * Records every display call of the engine host in public fields a test inspects, and answers
 * deletion questions from a queue the test fills beforehand.
 */
#include "tests/support/RecordingHost.h"

#include <algorithm>

namespace hx::test {

void RecordingHost::AddResultLine(const std::string& text) {
    pane.push_back(text);
    allPaneLines.push_back(text);
}

void RecordingHost::ClearResultPane() {
    pane.clear();
    ++paneClears;
}

int RecordingHost::FileLinesAdded() const {
    return static_cast<int>(std::count_if(
        allPaneLines.begin(), allPaneLines.end(),
        [](const std::string& line) { return line.find(" --> ") != std::string::npos; }));
}

void RecordingHost::SetProgressPosition(int position) {
    // With progressMax 100, a position of 150 is stored as 100; with progressMax 0, any position
    // is kept as given.
    progressPosition = progressMax > 0 && position > progressMax ? progressMax : position;
}

std::string RecordingHost::SourceItemPath(int index) const {
    return index >= 0 && index < static_cast<int>(sourceItems.size()) ? sourceItems[index] : "";
}

void RecordingHost::ProcessPendingMessages() {
    ++pumps;
    if (onPump) onPump(*this);
}

engine::DeletionAnswer RecordingHost::AskDeletion(const std::string& text) {
    questions.push_back(text);
    // An exhausted or never-filled queue answers No, so an unscripted question declines the
    // deletion.
    if (answers.empty()) return engine::DeletionAnswer::No;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace hx::test
