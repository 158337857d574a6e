#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/pattern/PatternFileWriter.h"
#include "common/settings/SettingsStore.h"
#include "engine/EngineHost.h"
#include "platform/FileSystem.h"
#include "tests/support/TestOptions.h"

extern "C" char** environ;

// Shared pieces of the benchmark programs: a host that shows nothing, timing, and running the
// standard tools the figures are compared with.
namespace hx::bench {

class NullHost : public engine::EngineHost {
public:
    NullHost() = default;
    NullHost(const NullHost&) = delete;
    NullHost& operator=(const NullHost&) = delete;

    test::TestOptions options;
    engine::RunState run;
    const engine::PatternOptions& Options() const override { return reader_; }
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

private:
    test::TestOptionsReader reader_{options};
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

inline double CpuSeconds(const rusage& usage) {
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One process's wall time, peak memory and processor time.
struct Measured {
    double seconds = 0;
    long maxRssKb = 0;
    double cpuSeconds = 0;  // user + system
    int status = -1;
};

// Runs `args` (looked up in PATH) with `env` (empty: this process's environment) and measures it.
inline Measured Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    Measured m;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(),
                     env.empty() ? environ : envp.data()) != 0) {
        std::perror(argv[0]);
        return m;
    }
    rusage usage{};
    wait4(pid, &m.status, 0, &usage);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.maxRssKb = usage.ru_maxrss;
    m.cpuSeconds = CpuSeconds(usage);
    return m;
}

// `processes` × `cp -a` from `from` into `to`, each over every processes-th top folder: the
// wall time until the last ends, their processor time together, the largest peak, and the
// status of one that failed (0 when none did).
inline Measured ParallelCp(const std::string& from, const std::string& to, int processes) {
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(from))
        folders.push_back(entry.path().string());
    std::sort(folders.begin(), folders.end());
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> pids;
    for (int p = 0; p < processes; ++p) {
        std::vector<std::string> args{"cp", "-a"};
        for (std::size_t i = p; i < folders.size(); i += processes)
            args.push_back(folders[i]);
        if (args.size() == 2) continue;
        args.push_back(to + "/");
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0) {
            std::perror("cp");
            continue;
        }
        pids.push_back(pid);
    }
    Measured m;
    m.status = 0;
    for (pid_t pid : pids) {
        rusage usage{};
        int status = 0;
        wait4(pid, &status, 0, &usage);
        if (ExitCode(status) != 0) m.status = status;
        m.cpuSeconds += CpuSeconds(usage);
        m.maxRssKb = std::max(m.maxRssKb, usage.ru_maxrss);
    }
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return m;
}

// The sectors written or discarded and the requests in flight on every disk, as
// /proc/diskstats counts them (kernels before 4.18 count no discards).
inline std::pair<unsigned long long, unsigned long long> DiskActivity() {
    std::ifstream stats("/proc/diskstats");
    unsigned long long moved = 0, inFlight = 0;
    std::string line;
    while (std::getline(stats, line)) {
        unsigned major = 0, minor = 0;
        char name[64];
        unsigned long long f[14] = {};
        if (std::sscanf(line.c_str(),
                        "%u %u %63s %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu "
                        "%llu %llu %llu",
                        &major, &minor, name, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6],
                        &f[7], &f[8], &f[9], &f[10], &f[11], &f[12], &f[13]) >= 14) {
            moved += f[6] + f[13];
            inFlight += f[8];
        }
    }
    return {moved, inFlight};
}

// Waits (fifteen minutes at most) until the disks have written and discarded nothing for a
// second: a file system goes on writing after a flush of many removals, and one mounted with
// online discard trims the freed blocks for minutes after; that work would otherwise fall on
// whichever tool is timed next.
inline void WaitForQuietDisk() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(15);
    auto last = DiskActivity();
    int quietTenths = 0;
    while (quietTenths < 10 && std::chrono::steady_clock::now() < until) {
        usleep(100000);
        const auto now = DiskActivity();
        quietTenths = now.first == last.first && now.second == 0 ? quietTenths + 1 : 0;
        last = now;
    }
}

// Reads every file below `root` on `threads` threads, so that its pages are in memory.
inline void ReadTree(const std::string& root, unsigned threads = 8) {
    std::vector<std::filesystem::path> tops;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        tops.push_back(entry.path());
    auto readFile = [](const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        char buffer[65536];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    };
    std::vector<std::thread> readers;
    for (unsigned t = 0; t < threads; ++t) {
        readers.emplace_back([&, t] {
            for (std::size_t i = t; i < tops.size(); i += threads) {
                if (!std::filesystem::is_directory(tops[i])) {
                    readFile(tops[i]);
                    continue;
                }
                for (const auto& entry : std::filesystem::recursive_directory_iterator(tops[i]))
                    if (entry.is_regular_file()) readFile(entry.path());
            }
        });
    }
    for (auto& reader : readers)
        reader.join();
}

// Empties the kernel's caches (possible as root only; false elsewhere) and reads the source
// below `root` back in, so that each timed step starts with its source in memory and nothing
// else. Without it the order of the steps decides which one finds its source cached: a
// machine that pages out idle cache on its own empties it while a round removes the copies
// of the last, and the copies of the steps before crowd it out.
inline bool StartFromCachedSource(const std::string& root) {
    ::sync();
    WaitForQuietDisk();  // first: a long wait would let the source go cold again
    bool dropped = false;
    if (std::FILE* caches = std::fopen("/proc/sys/vm/drop_caches", "w")) {
        dropped = std::fputs("3", caches) >= 0;
        dropped = std::fclose(caches) == 0 && dropped;
    }
    ReadTree(root);
    return dropped;
}

// `measure`, then the flush of the file system holding `folder`, inside its time; started once
// the disks are quiet.
template <class F>
Measured Flushed(const std::string& folder, F&& measure) {
    WaitForQuietDisk();
    const auto start = std::chrono::steady_clock::now();
    Measured m = measure();
    (void)platform::FlushFileSystem(folder);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return m;
}

// The program named by the first argument, by default the hx2000 built beside the bench folder.
inline std::string ProgramBinary(int argc, char** argv) {
    if (argc > 1 && *argv[1]) return argv[1];
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "hx2000")
        .string();
}

// The settings folder of a program run with its own `home`, and its private `runtime` folder.
inline void MakeProgramFolders(const std::string& home, const std::string& runtime) {
    std::filesystem::create_directories(home + "/.config/hx2000");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
}

// The environment of a program run headless with a home folder of its own: its settings in
// `home`/.config, its data in `home`/.local/share, its lock in `runtime`.
inline std::vector<std::string> ProgramEnvironment(const std::string& home,
                                                   const std::string& runtime) {
    return {"HOME=" + home,
            "XDG_CONFIG_HOME=" + home + "/.config",
            "XDG_DATA_HOME=" + home + "/.local/share",
            "XDG_RUNTIME_DIR=" + runtime,
            "LANG=C.UTF-8",
            "PATH=/usr/bin:/bin"};
}

// Writes a file of the benchmark's data; a failure ends the benchmark.
inline void WriteFile(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::perror(path.c_str());
        std::exit(1);
    }
    ::close(fd);
}

// A pattern of `sources` into `dest`, in the flat layout.
inline common::Pattern FlatPattern(const std::vector<std::string>& sources,
                                   const std::string& dest) {
    common::Pattern p;
    for (const std::string& source : sources)
        p.sources.emplace_back().path = source;
    p.destinations.emplace_back().path = dest;
    p.options.keepTree = false;
    return p;
}

// Saves `pattern` at `path`, sealed under the key kept in `settingsFolder`; false when it could
// not be saved.
inline bool SavePattern(const std::string& settingsFolder, const std::string& path,
                        const common::Pattern& pattern) {
    common::SettingsStore store(settingsFolder);
    common::SecretBoxSealer sealer(store.secrets());
    return common::SavePatternFile(path, pattern, sealer).ok();
}

// The settings in `settingsFolder` with `pattern` as the start-up pattern.
inline void WriteStartupSettings(const std::string& settingsFolder, const std::string& pattern) {
    WriteFile(settingsFolder + "/user.reg",
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]"
              "\r\n\"PatFile\"=\"" +
                  pattern + "\"\r\n\r\n");
}

}  // namespace hx::bench
