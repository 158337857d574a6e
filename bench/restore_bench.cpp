// The main window's restore command on a 100,000-file backup, against eight `cp -a` processes
// over the top folders and `rsync -a` of the same tree in the same run, each ended by a flush
// of the file system (`sync -f`) inside its time, with the peak memory of each process. Each
// tool restores into an empty folder in every round; the medians of the rounds are compared,
// so that one slow moment of a busy machine does not decide the ratios. The window's own
// memory is measured on a one-file restore, so the peak per file restored can be told. Usage:
//   restore_bench [files] [rounds]            (default 100000, 3)
//   restore_bench --restore BACKUP FOLDER     (one restore through the window: the measured child)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/TFrmMain.h"
#include "platform/FileSystem.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"

namespace {

using hx::bench::ExitCode;
using hx::bench::Flushed;
using hx::bench::Measured;
using hx::bench::Spawn;

// A window without a display whose pattern's destination is `backup`, restored into `folder` by
// a click on the restore button, as the user does it.
int RestoreThroughWindow(int argc, char** argv, const std::string& backup,
                         const std::string& folder) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hx::uishared::QtDialogService dialogs;
    hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
    hx::mainwin::TFrmMain window(
        hx::mainwin::MainWindowServices(dialogs, store, hx::uishared::ProgramFolder()));
    hx::common::Pattern pattern;
    hx::common::DestinationRow row;
    row.path = backup;
    pattern.destinations.push_back(row);
    window.ShowPattern(pattern);
    window.ui().Panel_res_dir->setText(hx::uishared::PathText(folder));
    window.ui().Button_restroe_run->click();
    return window.Host().Run().ErrorCount == 0 ? 0 : 1;
}

// The peak memory comes from /usr/bin/time: a spawned process's own peak figure starts at the
// size of the process that spawned it, which would flatter a small tool.
Measured Measure(std::vector<std::string> args, const std::vector<std::string>& env,
                 const std::string& peakFile) {
    args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", peakFile});
    Measured m = Spawn(args, env);
    std::FILE* file = std::fopen(peakFile.c_str(), "r");
    if (!file || std::fscanf(file, "%ld", &m.maxRssKb) != 1) m.maxRssKb = 0;
    if (file) std::fclose(file);
    return m;
}

enum Tool { kHx, kCp, kRsync, kTools };
const char* const kNames[kTools] = {"hx2000 restore", "8 x cp -a", "rsync -a"};

Measured MedianOf(const std::vector<std::array<Measured, kTools>>& rounds, int tool) {
    using hx::bench::Each;
    using hx::bench::Median;
    using Round = std::array<Measured, kTools>;
    Measured m;
    m.seconds = Median(Each(rounds, [&](const Round& r) { return r[tool].seconds; }));
    m.cpuSeconds = Median(Each(rounds, [&](const Round& r) { return r[tool].cpuSeconds; }));
    m.maxRssKb =
        std::lround(Median(Each(rounds, [&](const Round& r) { return r[tool].maxRssKb; })));
    m.status = 0;
    for (const Round& r : rounds) {
        if (ExitCode(r[tool].status) != 0) m.status = r[tool].status;
    }
    return m;
}

std::size_t CountFiles(const std::string& folder) {
    std::size_t count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        count += entry.is_regular_file();
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc == 4 && std::string(argv[1]) == "--restore")
        return RestoreThroughWindow(argc, argv, argv[2], argv[3]);

    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const fs::path root =
        fs::temp_directory_path() / ("hx-restore-bench-" + std::to_string(getpid()));
    const std::string backup = root / "bk", home = root / "home";
    fs::create_directories(home + "/.config/hx2000");
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    const int perFolder = 1000;
    const std::string content(200, 'x');
    for (int i = 0; i < files; ++i) {
        const std::string folder = backup + "/d" + std::to_string(i / perFolder);
        if (i % perFolder == 0) fs::create_directories(folder);
        hx::bench::WriteFile(folder + "/f" + std::to_string(i) + ".dat",
                             content + std::to_string(i));
    }
    std::vector<std::string> env = hx::bench::ProgramEnvironment(home, root / "run");
    env.push_back("QT_QPA_PLATFORM=offscreen");
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string outs[kTools] = {root / "hx", root / "cp", root / "rs"};
    const std::string peak = root / "peak.txt";
    auto runTool = [&](int tool) {
        return Flushed(outs[tool], [&] {
            switch (tool) {
                case kHx:
                    return Measure({self, "--restore", backup, outs[kHx]}, env, peak);
                case kCp:
                    return hx::bench::ParallelCp(backup, outs[kCp], 8);
                default:
                    return Measure({"rsync", "-a", backup + "/", outs[kRsync] + "/"}, {}, peak);
            }
        });
    };
    // The window's own peak, restoring a single file.
    const std::string small = root / "small", smallOut = root / "small-out";
    fs::create_directories(small);
    fs::create_directories(smallOut);
    hx::bench::WriteFile(small + "/one.dat", content);
    const long windowKb = Measure({self, "--restore", small, smallOut}, env, peak).maxRssKb;

    std::printf("%d files of ~200 bytes in %d folders, %s\n", files, files / perFolder,
                root.c_str());
    std::vector<std::array<Measured, kTools>> results(rounds);
    for (int i = 0; i < rounds; ++i) {
        // Every tool restores into an empty folder; the removal is written back before anything
        // is timed, and each run is followed by an untimed sync, so that no run pays for the
        // writes of the one before. The order turns every round, so no tool always finds the
        // caches warmed by another.
        for (const std::string& out : outs) {
            fs::remove_all(out);
            fs::create_directories(out);
        }
        sync();
        std::printf("round %d:", i + 1);
        for (int k = 0; k < kTools; ++k) {
            const int tool = (i + k) % kTools;
            results[i][tool] = runTool(tool);
            sync();
            std::printf("  %s %.2f s cpu %.2f s peak %ld KB", kNames[tool],
                        results[i][tool].seconds, results[i][tool].cpuSeconds,
                        results[i][tool].maxRssKb);
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    std::printf("median of %d round%s:\n", rounds, rounds == 1 ? "" : "s");
    Measured median[kTools];
    for (int tool = 0; tool < kTools; ++tool) {
        median[tool] = MedianOf(results, tool);
        std::printf("%-16s %8.2f s  cpu %6.2f s  peak %7ld KB  exit %d  (%zu files)\n",
                    kNames[tool], median[tool].seconds, median[tool].cpuSeconds,
                    median[tool].maxRssKb, ExitCode(median[tool].status), CountFiles(outs[tool]));
    }
    std::printf("hx2000 restore peak beyond the window's own (%ld KB): %.0f bytes per file\n",
                windowKb, (median[kHx].maxRssKb - windowKb) * 1024.0 / files);
    std::printf("hx2000 restore at %.2f x the speed of 8 x cp -a, %.2f x that of rsync -a\n",
                median[kCp].seconds / median[kHx].seconds,
                median[kRsync].seconds / median[kHx].seconds);
    for (int tool : {kCp, kRsync}) {
        std::printf(
            "ratios hx2000 restore / %-8s time %.2f, cpu %.2f, peak %.2f\n", kNames[tool],
            median[kHx].seconds / median[tool].seconds,
            median[kHx].cpuSeconds / median[tool].cpuSeconds,
            static_cast<double>(median[kHx].maxRssKb) / static_cast<double>(median[tool].maxRssKb));
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
