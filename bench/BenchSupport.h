#pragma once

#include <sys/stat.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineHost.h"
#include "tests/support/TestOptions.h"

// Shared pieces of the benchmark programs: a host that shows nothing, timing, and running the
// standard tools the figures are compared with.
namespace hx::bench {

class NullHost : public engine::EngineHost {
public:
    test::TestOptions options;  // a new pattern's options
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

// `files` small files (1 to 64 bytes) in folders of a thousand below `root`.
inline void MakeTree(const std::string& root, int files) {
    const std::string data(64, 'd');
    for (int i = 0; i < files; ++i) {
        const std::string folder = root + "/d" + std::to_string(i / 1000);
        if (i % 1000 == 0) mkdir(folder.c_str(), 0755);
        std::ofstream(folder + "/file" + std::to_string(i) + ".dat", std::ios::binary)
            .write(data.data(), 1 + i % 64);
    }
}

// The middle value (the mean of the middle two for an even count): one slow round of a noisy
// machine moves it less than it moves a mean.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// A figure picked out of each round's measurements, for Median.
template <class T, class F>
std::vector<double> Each(const std::vector<T>& rounds, F&& figure) {
    std::vector<double> values;
    for (const auto& round : rounds)
        values.push_back(static_cast<double>(figure(round)));
    return values;
}

}  // namespace hx::bench
