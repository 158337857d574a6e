// Update-list figures: collecting the update list of a tree of unchanged files (compare by
// time, with the tolerance) against `rsync -a --dry-run` on the same two trees in the same run,
// and the memory the list takes per listed file.
//
//   updatelist_bench [work folder] [files]      (default /tmp/hxbench-update, 100000)

#include <malloc.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/update/CollectUpdateList.h"

using namespace hx;

namespace {

// A field of /proc/self/status in KiB.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    }
    return 0;
}

// Lets the peak resident size start again from the current one.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Heap in use, the large blocks malloc maps on their own included.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

engine::UpdateRequest Request(const std::string& work, const std::string& dest) {
    engine::UpdateRequest request;
    request.sourcePath = work + "/src/";
    request.destRoot = dest;
    request.subfolders = true;
    request.compareMode = engine::kCompareTime;
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string work = argc > 1 ? argv[1] : "/tmp/hxbench-update";
    const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
    bench::TimeCommand("rm -rf '" + work + "' && mkdir -p '" + work + "/src' '" + work + "/empty'");
    bench::MakeTree(work + "/src", files);
    bench::TimeCommand("cp -a '" + work + "/src' '" + work + "/dst'");

    bench::NullHost host;
    engine::Engine engine(host);
    const std::string rsync =
        "rsync -a --dry-run '" + work + "/src/' '" + work + "/dst/' > /dev/null";
    bench::TimeCommand(rsync);  // both trees in the cache for every contender

    // Unchanged tree: best of five for each, alternating, as other work on the machine can
    // slow down any single round.
    double rsyncBest = 1e9, hxBest = 1e9;
    std::size_t unchangedListed = 0;
    for (int round = 0; round < 5; ++round) {
        rsyncBest = std::min(rsyncBest, bench::TimeCommand(rsync));
        engine::UpdateList list;
        engine::SyncList sync;
        hxBest = std::min(
            hxBest, bench::Seconds([&] {
                if (!CollectUpdateList(engine, Request(work, work + "/dst/"), list, sync)) {
                    std::puts("listing incomplete");
                }
            }));
        unchangedListed = list.size();
    }
    std::printf(
        "%d unchanged files: rsync -a --dry-run %.3f s (%.0f files/s)   "
        "CollectUpdateList %.3f s (%.0f files/s, %zu pairs listed = the folders)   "
        "files/s ratio hx/rsync %.2f\n",
        files, rsyncBest, files / rsyncBest, hxBest, files / hxBest, unchangedListed,
        rsyncBest / hxBest);

    // Every file listed (an empty destination): what the list costs per listed file.
    {
        malloc_trim(0);
        const std::size_t heapBefore = HeapInUse();
        ResetPeak();
        const long rssBefore = StatusKiB("VmRSS");
        engine::UpdateList list;
        engine::SyncList sync;
        if (!CollectUpdateList(engine, Request(work, work + "/empty/"), list, sync)) {
            std::puts("listing incomplete");
        }
        const long peakKiB = StatusKiB("VmHWM") - rssBefore;
        const std::size_t heapHeld = HeapInUse() - heapBefore;
        const std::size_t listed = list.size();

        // The same pairs as two lists of whole paths, for comparison.
        const std::size_t plainBefore = HeapInUse();
        std::vector<std::string> sources, dests;
        for (std::size_t i = 0; i < listed; ++i) {
            sources.push_back(list.SourcePath(i));
            dests.push_back(list.DestPath(i));
        }
        const std::size_t plainHeld = HeapInUse() - plainBefore;
        std::printf(
            "%zu pairs listed: list holds %.1f bytes/pair (heap), peak resident growth "
            "%.1f bytes/pair during the walk; two lists of whole paths would hold %.1f "
            "bytes/pair\n",
            listed, double(heapHeld) / listed, peakKiB * 1024.0 / listed,
            double(plainHeld) / listed);
    }
    bench::TimeCommand("rm -rf '" + work + "'");
    return 0;
}
