// Plain-copy figures: one 1 GiB file and a tree of 100,000 files of 1-8 KiB, copied by the
// engine's CopyFileBuffered and by cp / rsync -a on the same data in the same run.
//
//   copy_bench [work folder] [files]      (default /tmp/hxbench, 100000)

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/copy/CopyFileBuffered.h"
#include "platform/DirectoryWalk.h"

using namespace hx;

namespace {

// Repeats one MiB of pseudo-random bytes from a fixed seed until `bytes` is reached, rounding up
// to whole MiB.
void MakeBigFile(const std::string& path, std::size_t bytes) {
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    std::mt19937 random(1);
    for (auto& c : block)
        c = static_cast<char>(random());
    for (std::size_t done = 0; done < bytes; done += block.size())
        out.write(block.data(), block.size());
}

// Builds folders d0, d1, … of a thousand files each, making each folder at its first file. Sizes
// are 1024 plus a random value below 7169, so 1024 to 8192 bytes, within the 8192-byte buffer, and
// the same on every run.
void MakeTree(const std::string& root, int files) {
    std::mt19937 random(2);
    std::string data(8192, 'd');
    for (int i = 0; i < files; ++i) {
        std::string folder = root + "/d" + std::to_string(i / 1000);
        if (i % 1000 == 0) mkdir(folder.c_str(), 0755);
        std::ofstream(folder + "/f" + std::to_string(i) + ".dat", std::ios::binary)
            .write(data.data(), 1024 + random() % 7169);
    }
}

// The engine's copy of a tree: the walk, the folders and CopyFileBuffered for every file.
int CopyTree(engine::Engine& engine, const std::string& from, const std::string& to) {
    // Its result is not checked, so an existing folder is reused.
    mkdir(to.c_str(), 0755);
    int copied = 0;
    auto entries = platform::ListDirectory(from);
    // An unreadable folder adds nothing to the count.
    if (!entries) return 0;
    for (const auto& entry : *entries) {
        std::string source = from + "/" + entry.name, dest = to + "/" + entry.name;
        // Every entry that is not a folder goes to CopyFileBuffered and counts only when that
        // returns true.
        if (entry.info.kind == platform::FileKind::Directory) {
            copied += CopyTree(engine, source, dest);
        } else if (CopyFileBuffered(engine, {}, source, dest)) {
            ++copied;
        }
    }
    return copied;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string work = argc > 1 ? argv[1] : "/tmp/hxbench";
    const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
    // A third argument of "tree" skips the big file and "big" skips the tree; anything else runs
    // both.
    const std::string only = argc > 3 ? argv[3] : "all";
    bench::TimeCommand("rm -rf '" + work + "' && mkdir -p '" + work + "/tree'");

    bench::NullHost host;
    engine::Engine engine(host);

    // Each tool runs twice, in alternating order, and the better time counts: the disk's
    // write-back makes single runs noisy.
    if (only != "tree") {
        const std::string big = work + "/big";
        MakeBigFile(big, std::size_t(1) << 30);
        double cpBest = 1e9, hxBest = 1e9;
        for (int round = 0; round < 2; ++round) {
            auto cp = [&] {
                // Removes the last copy and flushes outside the timing, so that its write-back
                // does not land on the measured copy.
                bench::TimeCommand("rm -f '" + big + ".cp'; sync");
                cpBest = std::min(cpBest,
                                  bench::TimeCommand("cp '" + big + "' '" + big + ".cp' && sync"));
            };
            auto hx = [&] {
                bench::TimeCommand("rm -f '" + big + ".hx'; sync");
                hxBest = std::min(hxBest, bench::Seconds([&] {
                                      if (!CopyFileBuffered(engine, {}, big, big + ".hx"))
                                          std::puts("copy failed");
                                      std::system("sync");
                                  }));
            };
            if (round == 0)
                cp(), hx();
            else
                hx(), cp();
        }
        // MiB/s is 1024 divided by the seconds; a cp/hx ratio above 1 means the engine was faster.
        std::printf(
            "1 GiB file:   cp %.2f s (%.0f MiB/s)   CopyFileBuffered %.2f s (%.0f MiB/s)   "
            "speed ratio hx/cp %.2f\n",
            cpBest, 1024 / cpBest, hxBest, 1024 / hxBest, cpBest / hxBest);
        bench::TimeCommand("rm -f '" + big + "' '" + big + ".cp' '" + big + ".hx'");
    }
    if (only != "big") {
        MakeTree(work + "/tree", files);
        double rsyncBest = 1e9, hxBest = 1e9;
        int copied = 0;
        for (int round = 0; round < 2; ++round) {
            auto rsync = [&] {
                bench::TimeCommand("rm -rf '" + work + "/tree.rsync'; sync");
                // The trailing slashes make rsync copy the contents of tree into tree.rsync, the
                // same layout CopyTree builds.
                rsyncBest = std::min(
                    rsyncBest,
                    bench::TimeCommand("rsync -a '" + work + "/tree/' '" + work + "/tree.rsync/'"));
            };
            auto hx = [&] {
                bench::TimeCommand("rm -rf '" + work + "/tree.hx'; sync");
                hxBest = std::min(hxBest, bench::Seconds([&] {
                                      // `copied` keeps the count from the engine's last round.
                                      copied = CopyTree(engine, work + "/tree", work + "/tree.hx");
                                  }));
            };
            if (round == 0)
                rsync(), hx();
            else
                hx(), rsync();
        }
        // files/s is the requested file count over the best time, not the copied count, which is
        // printed beside it.
        std::printf(
            "%d files:  rsync -a %.2f s (%.0f files/s)   CopyFileBuffered %.2f s (%.0f "
            "files/s, %d copied)   files/s ratio hx/rsync %.2f\n",
            files, rsyncBest, files / rsyncBest, hxBest, files / hxBest, copied,
            rsyncBest / hxBest);
    }
    // Removes the whole work folder, including the generated data.
    bench::TimeCommand("rm -rf '" + work + "'");
    return 0;
}
