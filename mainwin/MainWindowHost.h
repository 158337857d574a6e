#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineHost.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTreeWidget;
class QWidget;

namespace hx::uishared {
class DialogService;
}  // namespace hx::uishared
namespace hx::mainwin {

// The controls of the main window that a run shows its progress in.
struct HostWidgets {
    QWidget* window = nullptr;            // owner and place of the deletion question
    QPlainTextEdit* RichEdit1 = nullptr;  // result pane, plain text
    QProgressBar* ProgressBar1 = nullptr;
    QProgressBar* PBar_fsize = nullptr;
    QLabel* percentPanel = nullptr;  // the third status panel
    QTreeWidget* ListView_main = nullptr;
    QTreeWidget* ListView_sub = nullptr;
};

// The engine's host as the main window provides it: options read live from the controls,
// lines into the result pane, the progress bars and status panel, the destination caption,
// the deletion question through the dialog service, and event processing at most once per
// interval, so that pumping events does not dominate copying. The display calls only record
// what the controls should show; the controls receive it together once per pump interval,
// since updating them for every file costs more than copying small files.
class MainWindowHost : public engine::EngineHost {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kPumpInterval{15};

    MainWindowHost(HostWidgets widgets, const engine::PatternOptions& options,
                   uishared::DialogService& dialogs,
                   std::function<std::string(const std::string&)> shorten,
                   Clock clock = &std::chrono::steady_clock::now);

    // Where log lines go; the run that opens the log files sets them.
    std::function<void(const std::string&)> mainLogSink, errorLogSink;

    const engine::PatternOptions& Options() const override { return options_; }
    engine::RunState& Run() override { return run_; }
    void AddResultLine(const std::string& text) override;
    void AddCopyLine(const std::string& from, const std::string& to) override;
    void ClearResultPane() override;
    std::string ShortenPath(const std::string& path) const override { return shorten_(path); }
    int ProgressPosition() const override;
    void SetProgressPosition(int position) override;
    void SetProgressPercent(const std::string& text) override;
    void SetProgressMaximum(int maximum) override;
    void SetFileProgressMax(int maximum) override;
    void SetFileProgress(int position) override;
    void SetDestinationCaption(const std::string& text) override;
    std::string SourceItemPath(int index) const override;
    void ProcessPendingMessages() override;
    engine::DeletionAnswer AskDeletion(const std::string& text) override;
    void WriteMainLogLine(const std::string& text) override;
    void WriteErrorLogLine(const std::string& text) override;

    // Gives the controls everything recorded since the last flush. Whoever writes or reads
    // these controls directly while a run may have recorded something flushes first.
    void FlushDisplay();

private:
    HostWidgets w_;
    const engine::PatternOptions& options_;
    uishared::DialogService& dialogs_;
    std::function<std::string(const std::string&)> shorten_;
    Clock clock_;
    std::chrono::steady_clock::time_point lastPump_{};
    engine::RunState run_;

    // A pane line not yet shown: its text, or the two paths of a copy line, which are
    // shortened only if the line is still there when the pane is given its lines.
    struct PendingLine {
        QString text;
        std::string from, to;  // empty: a line of its own text
    };
    void AddPending(PendingLine line);

    // Display state not yet in the controls; empty where nothing changed.
    std::optional<std::vector<PendingLine>> lines_;  // in the order added
    std::optional<int> position_, fileMaximum_, filePosition_;
    std::optional<std::string> percent_, caption_;
};

}  // namespace hx::mainwin
