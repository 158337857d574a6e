#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/EngineHost.h"

// Shared pieces of the benchmark programs: a host that shows nothing, timing, and running the
// standard tools the figures are compared with.
namespace hx::bench {

struct NullOptions : engine::PatternOptions {
    bool CBox15() const override { return false; }
    bool CBox22() const override { return false; }
    bool CBox21() const override { return false; }
    bool CBox16() const override { return false; }
    bool CBox17() const override { return false; }
    bool CBox18() const override { return false; }
    bool CBox23() const override { return false; }
    std::string Edit_del_dir() const override { return ""; }
    bool CBox24() const override { return false; }
    bool CBox25() const override { return false; }
    bool CBox26() const override { return true; }
    bool CBox28() const override { return false; }
    bool CBox29() const override { return false; }
    bool CBox27() const override { return false; }
    bool CBox30() const override { return false; }
    bool CBox31() const override { return true; }
    int UpDown_Edit_sec() const override { return 2; }
    bool RButton12() const override { return true; }
    bool RButton13() const override { return false; }
    bool CBox_sedai_comp() const override { return false; }
    bool RButton_Archive() const override { return false; }
    bool CBox_Archive_clear() const override { return false; }
    std::string Edit_mask() const override { return ""; }
    bool CBox7() const override { return false; }
    bool RButton10() const override { return true; }
    bool RButton11() const override { return false; }
    std::time_t DateTimePicker() const override { return 0; }
    bool CBox12() const override { return false; }
    bool CBox8() const override { return false; }
    bool CBox9() const override { return false; }
    bool CBox10() const override { return false; }
    bool CBox11() const override { return false; }
    bool CBox13() const override { return false; }
};

class NullHost : public engine::EngineHost {
public:
    NullOptions options;
    engine::RunState run;
    const engine::PatternOptions& Options() const override { return options; }
    engine::RunState& Run() override { return run; }
    void AddResultLine(const std::string&) override {}
    void ClearResultPane() override {}
    std::string ShortenPath(const std::string& path) const override { return path; }
    int ProgressPosition() const override { return 0; }
    void SetProgressPosition(int) override {}
    void SetProgressPercent(const std::string&) override {}
    void SetFileProgressMax(int) override {}
    void SetFileProgress(int) override {}
    void SetDestinationCaption(const std::string&) override {}
    std::string SourceItemPath(int) const override { return ""; }
    void ProcessPendingMessages() override {}
    engine::DeletionAnswer AskDeletion(const std::string&) override {
        return engine::DeletionAnswer::No;
    }
    void WriteMainLogLine(const std::string&) override {}
    void WriteErrorLogLine(const std::string&) override {}
};

template <class F>
double Seconds(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a shell command of the benchmark's own making (fixed paths, no outside input).
inline double TimeCommand(const std::string& command) {
    return Seconds([&] {
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "failed: %s\n", command.c_str());
    });
}

}  // namespace hx::bench
