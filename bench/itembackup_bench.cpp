// BackupItem on a tree of 100,000 small files (1 to 8 KiB in folders of 1,000): the first
// backup against eight `cp -a` processes over the top folders and against `rsync -a`, and an
// unchanged re-run against `rsync -a`, each step ended by a flush of the file system (`sync
// -f`) inside its time, with the peak memory (VmHWM) of each. Each first backup starts with
// the source alone in the caches. Every measured step runs in a process of its own, so each
// peak is that step's alone. The steps are measured in rounds, each from empty destinations,
// the order of the tools turning round by round, and the medians compared, so that one slow
// moment of a busy machine does not decide the ratios.
//
//   itembackup_bench [work folder] [files] [copy workers] [rounds]
//   (default: a fresh temporary folder, 100000, as many workers as the engine chooses, 3;
//   an empty work folder, "", takes the default)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/item/BackupItem.h"
#include "platform/FileSystem.h"

using namespace hx;

namespace {

using bench::Measured;

long OwnPeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// Runs `work` in a child process once the disks are quiet; its time and peak resident memory.
Measured InChild(const std::function<void()>& work) {
    bench::WaitForQuietDisk();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        work();
        const long peak = OwnPeakKb();
        (void)!write(pipeFds[1], &peak, sizeof peak);
        _exit(0);
    }
    close(pipeFds[1]);
    Measured m;
    (void)!read(pipeFds[0], &m.maxRssKb, sizeof m.maxRssKb);
    close(pipeFds[0]);
    rusage usage{};
    wait4(child, nullptr, 0, &usage);
    m.cpuSeconds = bench::CpuSeconds(usage);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return m;
}

// rsync forks its receiver; the peak is that of its largest process, and its processor time
// includes the receiver's share: rsync waits for it.
Measured Rsync(const std::string& from, const std::string& to) {
    return bench::Flushed(to, [&] {
        return bench::Spawn({"rsync", "-a", from + "/", to + "/"}, {});
    });
}

// `processes` × `cp -a` over the top folders, then the flush.
Measured ParallelCp(const std::string& from, const std::string& to, int processes) {
    return bench::Flushed(to, [&] { return bench::ParallelCp(from, to, processes); });
}

// Folders of 1,000 files of 1 to 8 KiB, written with plain system calls.
void MakeTree(const std::string& root, int files) {
    std::string data(8192, 'd');
    for (int i = 0; i < files; ++i) {
        const std::string folder = root + "/d" + std::to_string(i / 1000);
        if (i % 1000 == 0) mkdir(folder.c_str(), 0755);
        const std::string path = folder + "/f" + std::to_string(i) + ".dat";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, data.data(), 1024 + i * 7919 % 7169) < 0) {
            std::perror(path.c_str());
            std::exit(1);
        }
        close(fd);
    }
}

int CountFiles(const std::string& root) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        count += entry.is_regular_file();
    return count;
}

struct Round {
    bool hxFirst = true;  // which tool goes first in this round
    Measured hx, rs, cp, hxAgain, rsAgain;
};

Measured MedianOf(const std::vector<Round>& rounds, Measured Round::*step) {
    Measured m;
    m.seconds =
        bench::Median(bench::Each(rounds, [&](const Round& r) { return (r.*step).seconds; }));
    m.cpuSeconds =
        bench::Median(bench::Each(rounds, [&](const Round& r) { return (r.*step).cpuSeconds; }));
    m.maxRssKb = std::lround(
        bench::Median(bench::Each(rounds, [&](const Round& r) { return (r.*step).maxRssKb; })));
    return m;
}

void Show(const char* what, const Measured& m, int files) {
    std::printf("  %-22s %7.2f s  cpu %6.2f s  peak %7ld KB (%5.0f bytes per file)\n", what,
                m.seconds, m.cpuSeconds, m.maxRssKb, m.maxRssKb * 1024.0 / files);
}

void ReportRound(int number, const Round& r, int files) {
    std::printf("round %d (%s first):\n", number, r.hxFirst ? "BackupItem" : "the others");
    Show("BackupItem first", r.hx, files);
    Show("8 x cp -a", r.cp, files);
    Show("rsync -a first", r.rs, files);
    Show("BackupItem rerun", r.hxAgain, files);
    Show("rsync -a rerun", r.rsAgain, files);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string work =
        argc > 1 && *argv[1]
            ? argv[1]
            : (fs::temp_directory_path() / ("hx-item-bench-" + std::to_string(getpid()))).string();
    const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int workers = argc > 3 ? std::atoi(argv[3]) : -1;  // -1: the machine's default
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    fs::remove_all(work);
    fs::create_directories(work + "/src");
    MakeTree(work + "/src", files);

    bench::NullHost host;
    engine::BackupItemArgs args;
    args.sourcePath = work + "/src/";
    args.destinationPath = work + "/hx";
    args.subfolders = true;
    args.compareMode = engine::kCompareTime;
    args.simpleLogView = true;
    auto backup = [&] {
        engine::Engine engine(host);
        if (workers >= 0) engine.setCopyWorkers(static_cast<unsigned>(workers));
        engine::BackupItem(engine, args);
    };

    std::printf("%d files of 1-8 KiB in %d folders, %s\n", files, (files + 999) / 1000,
                work.c_str());
    std::fflush(stdout);
    std::vector<Round> results(rounds);
    bool warned = false;
    auto fromCachedSource = [&] {
        if (!bench::StartFromCachedSource(work + "/src") && !warned) {
            std::printf(
                "(the caches cannot be emptied here: run as root so that every first "
                "backup starts alike)\n");
            warned = true;
        }
    };
    auto backupAndFlush = [&] {
        backup();
        (void)platform::FlushFileSystem(work + "/hx");
    };
    for (int i = 0; i < rounds; ++i) {
        Round& r = results[i];
        // Every tool starts from nothing in every round; the removal is written back and
        // trimmed before the first backup that follows it (fromCachedSource). Each step ends
        // with its flush, inside its time, so that no step pays for the writes of the one
        // before.
        for (const char* copy : {"/hx", "/rs", "/cp"}) {
            fs::remove_all(work + copy);
            fs::create_directories(work + copy);
        }
        // The tool that goes first changes every round, so neither always writes after the
        // other.
        r.hxFirst = i % 2 == 0;
        auto others = [&] {
            fromCachedSource();
            r.cp = ParallelCp(work + "/src", work + "/cp", 8);
            fromCachedSource();
            r.rs = Rsync(work + "/src", work + "/rs");
        };
        if (!r.hxFirst) others();
        fromCachedSource();
        r.hx = InChild(backupAndFlush);
        if (r.hxFirst) others();
        if (r.hxFirst) r.hxAgain = InChild(backupAndFlush);
        r.rsAgain = Rsync(work + "/src", work + "/rs");
        if (!r.hxFirst) r.hxAgain = InChild(backupAndFlush);
        ReportRound(i + 1, r, files);
    }

    const Measured hx = MedianOf(results, &Round::hx), cp = MedianOf(results, &Round::cp),
                   rs = MedianOf(results, &Round::rs), hxAgain = MedianOf(results, &Round::hxAgain),
                   rsAgain = MedianOf(results, &Round::rsAgain);
    std::printf("median of %d round%s:\n", rounds, rounds == 1 ? "" : "s");
    Show("BackupItem first", hx, files);
    Show("8 x cp -a", cp, files);
    Show("rsync -a first", rs, files);
    Show("BackupItem rerun", hxAgain, files);
    Show("rsync -a rerun", rsAgain, files);
    std::printf(
        "first backup: BackupItem at %.2f x the speed of 8 x cp -a, %.2f x that of rsync -a\n"
        "unchanged rerun: BackupItem takes %.2f x the time of rsync -a\n",
        cp.seconds / hx.seconds, rs.seconds / hx.seconds, hxAgain.seconds / rsAgain.seconds);
    std::printf("copies: BackupItem %d, cp %d, rsync %d\n", CountFiles(work + "/hx"),
                CountFiles(work + "/cp"), CountFiles(work + "/rs"));
    fs::remove_all(work);
    return 0;
}
