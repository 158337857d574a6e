// Size-check figures: counting the files and bytes of a 100,000-file tree in fast mode against
// `du -s --apparent-size` on the same tree in the same run.
//
//   sizecount_bench [work folder] [files]      (default /tmp/hxbench-size, 100000)

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "tools/SizeCount.h"

using namespace hx;

namespace {

struct Silent : tools::SizeCountListener {
    bool Cancelled() const override { return false; }
    void FolderEntered(const std::string&, const tools::SizeFigures&) override {}
    void FileCounted(const tools::SizeFigures&) override {}
    void SourceFileCounted(const tools::SizeFigures&) override {}
    void Pump() override {}
};

}  // namespace

int main(int argc, char** argv) {
    const std::string work = argc > 1 ? argv[1] : "/tmp/hxbench-size";
    const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
    bench::TimeCommand("rm -rf '" + work + "' && mkdir -p '" + work + "/src'");
    bench::MakeTree(work + "/src", files);
    const std::string du = "du -s --apparent-size '" + work + "/src' > /dev/null";
    bench::TimeCommand(du);  // the tree in the cache for both

    common::SourceItemRow row;
    row.path = work + "/src/";
    tools::SizeFigures figures;
    std::vector<double> ours, theirs;
    // Alternating rounds, as other work on the machine can slow down any single one.
    for (int round = 0; round < 5; ++round) {
        ours.push_back(bench::Seconds([&] {
            Silent listener;
            figures = tools::SizeCount(true).Count({row}, listener);
        }));
        theirs.push_back(bench::TimeCommand(du));
    }
    const double a = bench::Median(ours), b = bench::Median(theirs);
    std::printf("files %llu, folders %llu, bytes %llu\n",
                static_cast<unsigned long long>(figures.files),
                static_cast<unsigned long long>(figures.folders),
                static_cast<unsigned long long>(figures.bytes));
    std::printf("size check (fast) %.3f s, du -s --apparent-size %.3f s, ratio %.2f\n", a, b,
                a / b);
    bench::TimeCommand("rm -rf '" + work + "'");
    return 0;
}
