// Platform figures on one folder of many files: ListDirectory against `find -printf` (which
// also stats every entry), and GetAttributes against a bare statx loop, on the same data in
// the same run.
//
//   platform_bench [work folder] [files]      (default /tmp/hxbench-platform, 100000)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Attributes.h"
#include "platform/DirectoryWalk.h"

using namespace hx;

namespace {

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `f` three times and returns the shortest wall time, so one slow run on a busy machine does
// not count; the 1e9 start is always beaten by the first run.
template <class F>
double Best(F&& f) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const double took = Seconds(start);
        if (took < best) best = took;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : "/tmp/hxbench-platform";
    const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
    const std::string folder = root + "/flat";
    if (mkdir(root.c_str(), 0755) != 0 && errno != EEXIST) return 1;
    // The tree is written only when `flat` is new, so later runs reuse it and a different file
    // count is then ignored.
    if (mkdir(folder.c_str(), 0755) == 0) {
        for (int i = 0; i < files; ++i) {
            // With the default 100,000 files, 7919 shares no factor with the count, so each name
            // from 0 to 99999 comes exactly once, in scattered order; i = 1 gives File_7919.
            const std::string path = folder + "/File_" + std::to_string(i * 7919 % files) + ".dat";
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || write(fd, "data", 4) != 4) return 1;
            close(fd);
            // Every third file has its archive bit cleared, so the stamp is read and compared.
            if (i % 3 == 0) (void)platform::SetAttributes(path, 0);
        }
    }

    std::size_t listed = 0;
    const double list = Best([&] {
        auto entries = platform::ListDirectory(folder);
        // Holds the last round's count, or 0 if the listing failed.
        listed = entries.ok() ? entries->size() : 0;
    });
    // find's output is thrown away; only its time is measured.
    const std::string command = "find '" + folder + "' -maxdepth 1 -printf '%s %T@\\n' >/dev/null";
    const double find = Best([&] {
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "find failed\n");
    });

    // Listed once outside the timing, so the next two loops time only the per-file calls.
    auto entries = platform::ListDirectory(folder);
    if (!entries.ok()) return 1;
    std::size_t cleared = 0;
    const double attributes = Best([&] {
        // Reset each round, so it ends with one round's count: about a third of the files, from
        // the setup above.
        cleared = 0;
        for (const auto& e : *entries) {
            if (!(platform::GetAttributes(folder + "/" + e.name) & platform::kAttrArchive)) {
                ++cleared;
            }
        }
    });
    const double statxOnly = Best([&] {
        for (const auto& e : *entries) {
            struct statx stx;
            (void)statx(AT_FDCWD, (folder + "/" + e.name).c_str(), 0, STATX_BASIC_STATS, &stx);
        }
    });

    std::printf("entries %zu (archive cleared on %zu)\n", listed, cleared);
    std::printf("ListDirectory  %.3f s   find -printf %.3f s   ratio %.2f\n", list, find,
                list / find);
    std::printf("GetAttributes  %.3f s   statx only   %.3f s   ratio %.2f\n", attributes, statxOnly,
                attributes / statxOnly);
    return 0;
}
