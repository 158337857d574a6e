// BackupItem on a tree of 100,000 small files: the first backup and an unchanged re-run,
// each against `rsync -a` on the same data in the same run, with the peak memory (VmHWM) of
// each. Every measured step runs in a process of its own, so each peak is that step's alone.
// The steps are measured in rounds, each from empty destinations, and the medians compared,
// so that one slow moment of a busy machine does not decide the ratios.
//
//   itembackup_bench [work folder] [files] [copy workers] [rounds]
//   (default: a fresh temporary folder, 100000, as many workers as the engine chooses, 3;
//   an empty work folder, "", takes the default)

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

using namespace hx;

extern "C" char** environ;

namespace {

struct Measured {
    double seconds = 0;
    double cpuSeconds = 0;  // user + system, of every process of the step
    long peakKb = 0;
};

double CpuSeconds(const rusage& usage) {
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long OwnPeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// Runs `work` in a child process; its time and peak resident memory.
Measured InChild(const std::function<void()>& work) {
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
    (void)!read(pipeFds[0], &m.peakKb, sizeof m.peakKb);
    close(pipeFds[0]);
    rusage usage{};
    wait4(child, nullptr, 0, &usage);
    m.cpuSeconds = CpuSeconds(usage);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return m;
}

// rsync forks its receiver; the peak is that of its largest process.
Measured Rsync(const std::string& from, const std::string& to) {
    std::vector<std::string> args{"rsync", "-a", from + "/", to + "/"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "rsync", nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror("rsync");
        return {};
    }
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    Measured m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKb = usage.ru_maxrss;
    m.cpuSeconds = CpuSeconds(usage);  // the receiver's share included: rsync waits for it
    return m;
}

// 100 folders of 1,000 files of 100 to 2,099 bytes, written with plain system calls.
void MakeTree(const std::string& root, int files) {
    std::string data(2100, 'd');
    for (int i = 0; i < files; ++i) {
        const std::string folder = root + "/d" + std::to_string(i / 1000);
        if (i % 1000 == 0) mkdir(folder.c_str(), 0755);
        const std::string path = folder + "/f" + std::to_string(i) + ".dat";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, data.data(), 100 + i * 7919 % 2000) < 0) {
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
    bool rsyncFirst = true;
    Measured hxFirst, rsFirst, hxAgain, rsAgain;
};

Measured MedianOf(const std::vector<Round>& rounds, Measured Round::*step) {
    Measured m;
    m.seconds =
        bench::Median(bench::Each(rounds, [&](const Round& r) { return (r.*step).seconds; }));
    m.cpuSeconds =
        bench::Median(bench::Each(rounds, [&](const Round& r) { return (r.*step).cpuSeconds; }));
    m.peakKb = std::lround(
        bench::Median(bench::Each(rounds, [&](const Round& r) { return (r.*step).peakKb; })));
    return m;
}

void ReportRound(int number, const Round& r) {
    auto pair = [](const Measured& hx, const Measured& rsync) {
        std::printf(
            "BackupItem %6.2f s cpu %5.2f s peak %6ld KB, rsync -a %6.2f s cpu %5.2f s "
            "peak %6ld KB",
            hx.seconds, hx.cpuSeconds, hx.peakKb, rsync.seconds, rsync.cpuSeconds, rsync.peakKb);
    };
    std::printf("round %d, %-16s first backup: ", number,
                r.rsyncFirst ? "rsync first" : "BackupItem first");
    pair(r.hxFirst, r.rsFirst);
    std::printf("   unchanged rerun: ");
    pair(r.hxAgain, r.rsAgain);
    std::printf("\n");
    std::fflush(stdout);
}

void Report(const char* what, const Measured& hx, const Measured& rsync) {
    std::printf(
        "%-16s BackupItem %6.2f s (cpu %5.2f s), peak %6ld KB   rsync -a %6.2f s (cpu %5.2f s), "
        "peak %6ld KB   ratios hx/rsync: time %.2f, cpu %.2f, peak %.2f\n",
        what, hx.seconds, hx.cpuSeconds, hx.peakKb, rsync.seconds, rsync.cpuSeconds, rsync.peakKb,
        hx.seconds / rsync.seconds, hx.cpuSeconds / rsync.cpuSeconds,
        static_cast<double>(hx.peakKb) / static_cast<double>(rsync.peakKb));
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

    std::printf("%d files of 100-2,099 bytes in %d folders, %s\n", files, (files + 999) / 1000,
                work.c_str());
    std::fflush(stdout);
    std::vector<Round> results(rounds);
    for (int i = 0; i < rounds; ++i) {
        Round& r = results[i];
        // Both tools start from nothing in every round, and the removal is written back before
        // anything is timed.
        fs::remove_all(work + "/hx");
        fs::remove_all(work + "/rs");
        fs::create_directories(work + "/hx");
        sync();
        // Each step is followed by a sync, untimed, so that no step pays for the writes of the
        // one before. The tool that goes first changes every round, so neither always finds the
        // caches warmed by the other.
        r.rsyncFirst = i % 2 == 0;
        auto step = [&](Measured& hx, Measured& rsync) {
            if (r.rsyncFirst) {
                rsync = Rsync(work + "/src", work + "/rs");
                sync();
            }
            hx = InChild(backup);
            sync();
            if (!r.rsyncFirst) {
                rsync = Rsync(work + "/src", work + "/rs");
                sync();
            }
        };
        step(r.hxFirst, r.rsFirst);
        step(r.hxAgain, r.rsAgain);
        ReportRound(i + 1, r);
    }

    std::printf("median of %d round%s:\n", rounds, rounds == 1 ? "" : "s");
    Report("first backup", MedianOf(results, &Round::hxFirst), MedianOf(results, &Round::rsFirst));
    Report("unchanged rerun", MedianOf(results, &Round::hxAgain),
           MedianOf(results, &Round::rsAgain));
    std::printf("copies: BackupItem %d, rsync %d\n", CountFiles(work + "/hx"),
                CountFiles(work + "/rs"));
    fs::remove_all(work);
    return 0;
}
