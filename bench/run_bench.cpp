// `hx2000 -s` on a 100,000-file tree, first run and unchanged re-run, against `rsync -a` on the
// same data in the same run (and the first run against `cp -a` too, which has no re-run that copies
// only what changed), each ended by a flush of the file system inside its time (hx2000
// flushes at the end of its run); with the peak memory of each process. The runs are measured in
// rounds, each from empty destinations, and the medians compared, so that one slow moment of a
// busy machine does not decide the ratios. Usage:
//   run_bench [hx2000-binary] [files] [rounds]
//   (default: the hx2000 beside this build's bench folder, 100000, 3)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/pattern/PatternFileWriter.h"
#include "common/settings/SettingsStore.h"
#include "platform/FileSystem.h"

namespace {

using hx::bench::ExitCode;
using hx::bench::Measured;
using hx::bench::Spawn;

struct Round {
    bool rsyncFirst = true;
    Measured hxFirst, rsFirst, cpFirst, hxAgain, rsAgain;
};

// The median of each figure; the status is the first failure of any round, if there was one.
Measured MedianOf(const std::vector<Round>& rounds, Measured Round::*step) {
    using hx::bench::Each;
    using hx::bench::Median;
    Measured m;
    m.seconds = Median(Each(rounds, [&](const Round& r) { return (r.*step).seconds; }));
    m.cpuSeconds = Median(Each(rounds, [&](const Round& r) { return (r.*step).cpuSeconds; }));
    m.maxRssKb =
        std::lround(Median(Each(rounds, [&](const Round& r) { return (r.*step).maxRssKb; })));
    m.status = 0;
    for (const auto& r : rounds) {
        if (ExitCode((r.*step).status) != 0) {
            m.status = (r.*step).status;
            break;
        }
    }
    return m;
}

void ReportRound(int number, const Round& r) {
    auto one = [](const char* tool, const Measured& m) {
        std::printf("%s %6.2f s cpu %5.2f s peak %6ld KB", tool, m.seconds, m.cpuSeconds,
                    m.maxRssKb);
        if (ExitCode(m.status) != 0) std::printf(" exit %d", ExitCode(m.status));
    };
    std::printf("round %d, %-12s first run: ", number,
                r.rsyncFirst ? "rsync first" : "hx2000 first");
    one("hx2000 -s", r.hxFirst);
    one(", rsync -a", r.rsFirst);
    one(", cp -a", r.cpFirst);
    std::printf("   unchanged re-run: ");
    one("hx2000 -s", r.hxAgain);
    one(", rsync -a", r.rsAgain);
    std::printf("\n");
    std::fflush(stdout);
}

void Report(const char* what, const Measured& m) {
    std::printf("%-28s %8.2f s  cpu %6.2f s  peak %7ld KB  exit %d\n", what, m.seconds,
                m.cpuSeconds, m.maxRssKb, ExitCode(m.status));
}

void Ratios(const char* tool, const char* what, const Measured& hx, const Measured& other) {
    std::printf("ratios hx2000/%-5s %-17s time %.2f, cpu %.2f, peak %.2f\n", tool, what,
                hx.seconds / other.seconds, hx.cpuSeconds / other.cpuSeconds,
                static_cast<double>(hx.maxRssKb) / static_cast<double>(other.maxRssKb));
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string binary =
        argc > 1 && *argv[1]
            ? std::string(argv[1])
            : (fs::canonical("/proc/self/exe").parent_path().parent_path() / "hx2000").string();
    const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const fs::path root = fs::temp_directory_path() / ("hx-run-bench-" + std::to_string(getpid()));
    const std::string src = root / "src", home = root / "home";
    const std::string config = home + "/.config";
    fs::create_directories(config + "/hx2000");
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    const int perFolder = 1000;
    std::string content(200, 'x');
    for (int i = 0; i < files; ++i) {
        std::string folder = src + "/d" + std::to_string(i / perFolder);
        if (i % perFolder == 0) fs::create_directories(folder);
        hx::bench::WriteFile(folder + "/f" + std::to_string(i) + ".dat",
                             content + std::to_string(i));
    }

    const std::string pattern = root / "bench.hxp";
    {
        hx::common::Pattern p;
        hx::common::SourceItemRow row;
        row.path = src + "/";
        p.sources.push_back(row);
        hx::common::DestinationRow dest;
        dest.path = root / "hx";
        p.destinations.push_back(dest);
        p.options.keepTree = false;
        hx::common::SettingsStore store(config + "/hx2000");
        hx::common::SecretBoxSealer sealer(store.secrets());
        if (!hx::common::SavePatternFile(pattern, p, sealer).ok()) return 1;
    }
    hx::bench::WriteFile(
        config + "/hx2000/user.reg",
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]\r\n"
        "\"PatFile\"=\"" +
            pattern + "\"\r\n\"logflg\"=\"1\"\r\n\"logdir\"=\"" + (root / "logs/").string() +
            "\"\r\n\r\n");
    const std::vector<std::string> env = hx::bench::ProgramEnvironment(home, root / "run");

    std::printf("%d files of ~200 bytes in %d folders, %s\n", files, files / perFolder,
                root.c_str());
    std::fflush(stdout);
    const std::string hxDest = (root / "hx").string(), rsDest = (root / "rs").string(),
                      cpDest = (root / "cp").string();
    // hx2000 ends its run with a flush of the destination's file system; rsync's is timed too.
    // A standard tool's run into `dest`, with the flush of its file system inside its time.
    auto flushedTool = [](const std::vector<std::string>& args, const std::string& dest) {
        const auto start = std::chrono::steady_clock::now();
        Measured m = Spawn(args, {});
        (void)hx::platform::FlushFileSystem(dest);
        m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return m;
    };
    auto rsync = [&] { return flushedTool({"rsync", "-a", src + "/", rsDest + "/"}, rsDest); };
    auto cp = [&] { return flushedTool({"cp", "-a", src, cpDest}, cpDest); };
    auto hx2000 = [&] { return Spawn({binary, "-s"}, env); };
    std::vector<Round> results(rounds);
    for (int i = 0; i < rounds; ++i) {
        Round& r = results[i];
        // Both tools start from nothing in every round, and the removal is written back before
        // anything is timed.
        fs::remove_all(hxDest);
        fs::remove_all(rsDest);
        fs::remove_all(cpDest);
        sync();
        // Each run is followed by a sync, untimed, so that no run pays for the writes of the one
        // before. The tool that goes first changes every round, so neither always finds the
        // caches warmed by the other.
        r.rsyncFirst = i % 2 == 0;
        auto step = [&](Measured& hx, Measured& rs) {
            if (r.rsyncFirst) {
                rs = rsync();
                sync();
            }
            hx = hx2000();
            sync();
            if (!r.rsyncFirst) {
                rs = rsync();
                sync();
            }
        };
        step(r.hxFirst, r.rsFirst);
        r.cpFirst = cp();
        sync();
        step(r.hxAgain, r.rsAgain);
        ReportRound(i + 1, r);
    }

    auto countFiles = [](const std::string& folder) {
        std::size_t count = 0;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
            count += entry.is_regular_file();
        return count;
    };
    const Measured hxFirst = MedianOf(results, &Round::hxFirst);
    const Measured rsFirst = MedianOf(results, &Round::rsFirst);
    const Measured cpFirst = MedianOf(results, &Round::cpFirst);
    const Measured hxAgain = MedianOf(results, &Round::hxAgain);
    const Measured rsAgain = MedianOf(results, &Round::rsAgain);
    std::printf("median of %d round%s:\n", rounds, rounds == 1 ? "" : "s");
    Report("hx2000 -s, first run", hxFirst);
    Report("rsync -a, first run", rsFirst);
    Report("cp -a, first run", cpFirst);
    Report("hx2000 -s, unchanged re-run", hxAgain);
    Report("rsync -a, unchanged re-run", rsAgain);
    std::printf("  (%zu files at hx2000's destination, %zu at rsync's)\n", countFiles(hxDest),
                countFiles(rsDest));
    Ratios("rsync,", "first run:", hxFirst, rsFirst);
    Ratios("cp,", "first run:", hxFirst, cpFirst);
    Ratios("rsync,", "unchanged re-run:", hxAgain, rsAgain);
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
