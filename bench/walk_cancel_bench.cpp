// How soon `hx2000 -s` ends after SIGTERM while it counts and walks a large source with a cold
// cache: for each delay, the caches are dropped (as root; a warm cache is said otherwise), the
// run is started on an empty destination, the signal sent after the delay, and the time from
// the signal to the program's end measured with its exit status. Usage:
//   walk_cancel_bench [hx2000-binary] [source-folder] [delay-seconds...]
//   (default: the hx2000 beside this build's bench folder; a tree of 200,000 files made for
//   the benchmark; 2 3 4 5)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool DropCaches() {
    ::sync();
    std::FILE* caches = std::fopen("/proc/sys/vm/drop_caches", "w");
    if (!caches) return false;
    const bool written = std::fputs("3", caches) >= 0;
    return std::fclose(caches) == 0 && written;
}

pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return 0;
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = hx::bench::ProgramBinary(argc, argv);
    const fs::path root =
        fs::temp_directory_path() / ("hx-cancel-bench-" + std::to_string(getpid()));
    std::string src = argc > 2 && *argv[2] ? std::string(argv[2]) : std::string();
    std::vector<double> delays;
    for (int i = 3; i < argc; ++i)
        delays.push_back(std::atof(argv[i]));
    if (delays.empty()) delays = {2, 3, 4, 5};

    const std::string home = root / "home", config = home + "/.config";
    const std::string pattern = root / "bench.hxp", dest = root / "dst";
    hx::bench::MakeProgramFolders(home, root / "run");
    if (src.empty()) {
        src = root / "src";
        fs::create_directories(src);
        hx::bench::MakeTree(src, 200000);
    }
    if (!hx::bench::SavePattern(
            config + "/hx2000", pattern,
            hx::bench::FlatPattern({src.ends_with('/') ? src : src + "/"}, dest)))
        return 1;
    hx::bench::WriteStartupSettings(config + "/hx2000", pattern);
    const std::vector<std::string> env = hx::bench::ProgramEnvironment(home, root / "run");

    std::printf("hx2000 -s on %s, SIGTERM after each delay\n", src.c_str());
    std::printf("%8s %14s %6s %7s\n", "signal", "ended after", "exit", "cache");
    std::fflush(stdout);
    for (double delay : delays) {
        std::error_code ec;
        fs::remove_all(dest, ec);
        const bool cold = DropCaches();
        const pid_t pid = Start({binary, "-s"}, env);
        if (!pid) {
            std::perror(binary.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        int status = 0;
        const bool endedEarly = waitpid(pid, &status, WNOHANG) == pid;
        const auto signalled = Clock::now();
        if (!endedEarly) {
            kill(pid, SIGTERM);
            waitpid(pid, &status, 0);
        }
        const double after = std::chrono::duration<double>(Clock::now() - signalled).count();
        std::printf("%6.1f s %12.2f s %6d %7s%s\n", delay, after, hx::bench::ExitCode(status),
                    cold ? "cold" : "warm", endedEarly ? "  (ended before the signal)" : "");
        std::fflush(stdout);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
