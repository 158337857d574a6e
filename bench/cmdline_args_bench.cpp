// `hx2000 -s` given N files as arguments (each added to the start-up pattern, then backed up),
// against `hx2000 -s` whose pattern holds the same N rows already: adding the arguments must
// cost time linear in N, so the ratio stays small as N grows. Each figure is the median of
// several rounds, every round from an empty destination. Usage:
//   cmdline_args_bench [hx2000-binary] [rounds] [N...]
//   (default: the hx2000 beside this build's bench folder, 3, 100 300 600 1000)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

namespace {

namespace fs = std::filesystem;
using hx::bench::ExitCode;
using hx::bench::Measured;

struct Figures {
    double arguments = 0, rows = 0;
    int status = 0;  // the first failure's exit status, 0 when none failed
};

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = hx::bench::ProgramBinary(argc, argv);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<int> counts;
    for (int i = 3; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {100, 300, 600, 1000};
    const int most = *std::max_element(counts.begin(), counts.end());

    const fs::path root = fs::temp_directory_path() / ("hx-args-bench-" + std::to_string(getpid()));
    const std::string src = root / "src", home = root / "home", dest = root / "dst";
    const std::string config = home + "/.config", pattern = root / "bench.hxp";
    fs::create_directories(src);
    hx::bench::MakeProgramFolders(home, root / "run");
    std::vector<std::string> files;
    for (int i = 0; i < most; ++i) {
        files.push_back(src + "/f" + std::to_string(i) + ".dat");
        hx::bench::WriteFile(files.back(), "file " + std::to_string(i));
    }
    hx::bench::WriteStartupSettings(config + "/hx2000", pattern);
    const std::vector<std::string> env = hx::bench::ProgramEnvironment(home, root / "run");

    std::printf(
        "hx2000 -s with N file arguments vs. the same N rows in the pattern, median of %d\n",
        rounds);
    std::printf("%6s %14s %14s %8s\n", "N", "arguments", "pattern rows", "ratio");
    std::fflush(stdout);
    for (int n : counts) {
        const std::vector<std::string> chosen(files.begin(), files.begin() + n);
        std::vector<double> byArguments, byRows;
        Figures figures;
        auto run = [&](const std::vector<std::string>& rows, bool asArguments) {
            fs::remove_all(dest);
            // Given as arguments, the rows are added to a pattern that holds none yet.
            const std::vector<std::string> stored = asArguments ? std::vector<std::string>{} : rows;
            if (!hx::bench::SavePattern(config + "/hx2000", pattern,
                                        hx::bench::FlatPattern(stored, dest)))
                std::exit(1);
            std::vector<std::string> args{binary, "-s"};
            if (asArguments) args.insert(args.end(), rows.begin(), rows.end());
            ::sync();
            const Measured m = hx::bench::Spawn(args, env);
            if (ExitCode(m.status) != 0 && figures.status == 0) figures.status = m.status;
            return m.seconds;
        };
        for (int r = 0; r < rounds; ++r) {
            // Alternating which goes first, so that neither always finds the caches warm.
            if (r % 2 == 0) {
                byArguments.push_back(run(chosen, true));
                byRows.push_back(run(chosen, false));
            } else {
                byRows.push_back(run(chosen, false));
                byArguments.push_back(run(chosen, true));
            }
        }
        figures.arguments = hx::bench::Median(byArguments);
        figures.rows = hx::bench::Median(byRows);
        std::printf("%6d %12.2f s %12.2f s %8.2f", n, figures.arguments, figures.rows,
                    figures.arguments / figures.rows);
        if (figures.status != 0) std::printf("  (a run exited %d)", ExitCode(figures.status));
        std::printf("\n");
        std::fflush(stdout);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
