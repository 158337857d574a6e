// A pattern's exclusion list of N rows: the time to show it in the main window (what opening a
// pattern, `-s` and `-sr` do with it), and the whole `hx2000 -s` run of a pattern holding it
// (one small source file). Both must grow linearly in N: the time per row stays flat. Each
// figure is the median of several rounds. Usage:
//   exclusion_list_bench [hx2000-binary] [rounds] [N...]
//   (default: the hx2000 beside this build's bench folder, 3, 1000 4000 16000)
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "mainwin/TFrmMain.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"

namespace {

namespace fs = std::filesystem;
using hx::bench::ExitCode;
using hx::bench::Measured;

// A pattern of one source, one destination and `rows` exclusion rows (every other one off).
hx::common::Pattern PatternWith(int rows, const std::string& src, const std::string& dest) {
    hx::common::Pattern p = hx::bench::FlatPattern({src + "/"}, dest);
    for (int i = 0; i < rows; ++i)
        p.options.exclusions.push_back({i % 2 == 0, src + "/excluded/folder" + std::to_string(i)});
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = hx::bench::ProgramBinary(argc, argv);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<int> counts;
    for (int i = 3; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 4000, 16000};

    const fs::path root =
        fs::temp_directory_path() / ("hx-exclusion-bench-" + std::to_string(getpid()));
    const std::string src = root / "src", home = root / "home", dest = root / "dst";
    const std::string config = home + "/.config", pattern = root / "bench.hxp";
    fs::create_directories(src);
    hx::bench::MakeProgramFolders(home, root / "run");
    hx::bench::WriteFile(src + "/a.dat", "a file");
    hx::bench::WriteStartupSettings(config + "/hx2000", pattern);
    const std::vector<std::string> env = hx::bench::ProgramEnvironment(home, root / "run");

    // The window of this process keeps its settings in the benchmark's home as well.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hx::uishared::QtDialogService dialogs;
    hx::common::SettingsStore store(hx::common::SettingsStore::UserFolder());
    hx::mainwin::TFrmMain window(
        hx::mainwin::MainWindowServices(dialogs, store, hx::uishared::ProgramFolder()));

    std::printf("exclusion list of N rows, median of %d\n", rounds);
    std::printf("%6s %12s %14s %12s %14s\n", "N", "shown", "per 1000 rows", "hx2000 -s",
                "per 1000 rows");
    std::fflush(stdout);
    int failed = 0;
    for (int n : counts) {
        const hx::common::Pattern p = PatternWith(n, src, dest);
        const hx::common::Pattern empty = PatternWith(0, src, dest);
        std::vector<double> shown, runs;
        for (int r = 0; r < rounds; ++r) {
            window.ShowPattern(empty);
            shown.push_back(hx::bench::Seconds([&] { window.ShowPattern(p); }));
            if (window.CurrentPattern().options.exclusions.size() != static_cast<std::size_t>(n))
                ++failed;

            fs::remove_all(dest);
            if (!hx::bench::SavePattern(config + "/hx2000", pattern, p)) return 1;
            const Measured m = hx::bench::Spawn({binary, "-s"}, env);
            if (ExitCode(m.status) != 0) ++failed;
            runs.push_back(m.seconds);
        }
        const double show = hx::bench::Median(shown), run = hx::bench::Median(runs);
        std::printf("%6d %10.3f s %12.3f s %10.2f s %12.3f s\n", n, show, show * 1000 / n, run,
                    run * 1000 / n);
        std::fflush(stdout);
    }
    if (failed) std::printf("%d rounds failed (rows missing or a run's exit not 0)\n", failed);
    std::error_code ec;
    fs::remove_all(root, ec);
    return failed ? 1 : 0;
}
