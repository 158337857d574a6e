// Tool figures on 100,000 files, against the standard tools on the same data in the same run:
//   - the generation explorer's search and split (10,000 generation files) against
//     `find ROOT -name '*.$\[*' -printf '%T@ %s %p\n'`;
//   - the unneeded-file search (1% of the destination unneeded) against
//     `rsync -a --dry-run --delete SRC/ DEST/`.
//
//   tools_bench [work folder] [files]      (default /tmp/hxbench-tools, 100000)

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/Paths.h"
#include "tools/deltool/UnneededSearch.h"
#include "tools/sedtool/GenerationSearch.h"

using namespace hx;

namespace {

void MakeFolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') mkdir(path.substr(0, at).c_str(), 0755);
    }
}

void Write(const std::string& path, int size) {
    static const std::string data(64, 'd');
    std::ofstream(path, std::ios::binary).write(data.data(), size);
}

// `files` files in folders of 1,000; every tenth one a generation, two for each base file.
void MakeGenerationTree(const std::string& root, int files) {
    for (int i = 0; i < files; ++i) {
        const std::string folder = root + "/d" + std::to_string(i / 1000);
        if (i % 1000 == 0) MakeFolders(folder);
        const std::string name = "file" + std::to_string(i / 20 * 20) + ".dat";
        Write(folder + "/" +
                  (i % 10 == 9 ? name + ".$[" + std::to_string(i % 20 / 10 + 1) + "]"
                               : "file" + std::to_string(i) + ".dat"),
              1 + i % 64);
    }
}

// A source tree and its copy in the kept-folder layout, with 1% more files in the copy.
void MakeMirror(const std::string& source, const std::string& mapped, int files) {
    for (int i = 0; i < files; ++i) {
        const std::string sub = "/d" + std::to_string(i / 1000);
        if (i % 1000 == 0) {
            MakeFolders(source + sub);
            MakeFolders(mapped + sub);
        }
        const std::string name = sub + "/file" + std::to_string(i) + ".dat";
        if (i % 100 != 0) Write(source + name, 1 + i % 64);
        Write(mapped + name, 1 + i % 64);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string work = argc > 1 ? argv[1] : "/tmp/hxbench-tools";
    const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
    const std::string generations = work + "/generations";
    const std::string source = work + "/src", dest = work + "/dst";
    const std::string mapped = dest + "/" + platform::StripRoot(source);
    struct stat st;
    if (stat(work.c_str(), &st) != 0) {
        std::printf("making %d files in each tree...\n", files);
        MakeGenerationTree(generations, files);
        MakeMirror(source, mapped, files);
    }
    std::vector<double> ours, finds, searches, rsyncs;
    std::size_t latest = 0, older = 0, unneeded = 0;
    for (int round = 0; round < 3; ++round) {
        ours.push_back(bench::Seconds([&] {
            std::vector<std::string> found;
            (void)tools::FindGenerationFiles(generations + "/", found, {});
            tools::GenerationSplit split = tools::SplitGenerations(std::move(found), {});
            latest = split.latest.size();
            older = split.older.size();
        }));
        finds.push_back(bench::TimeCommand("find '" + generations +
                                           "' -name '*.$\\[*' -printf '%T@ %s %p\\n' >/dev/null"));
        searches.push_back(bench::Seconds([&] {
            tools::DeletionPattern pattern{{source + "/"}, dest};
            unneeded = tools::FindUnneededFiles(pattern, {}).files.size();
        }));
        rsyncs.push_back(bench::TimeCommand("rsync -a --dry-run --delete '" + source + "/' '" +
                                            mapped + "/' >/dev/null"));
    }
    const double explorer = bench::Median(ours), find = bench::Median(finds);
    const double search = bench::Median(searches), rsync = bench::Median(rsyncs);
    std::printf("explorer search+split: %.3f s (%zu latest, %zu older)\n", explorer, latest, older);
    std::printf("find -name -printf:    %.3f s   ratio ours/find  = %.2f\n", find, explorer / find);
    std::printf("unneeded-file search:  %.3f s (%zu unneeded)\n", search, unneeded);
    std::printf("rsync --dry-run:       %.3f s   ratio ours/rsync = %.2f\n", rsync, search / rsync);
    return 0;
}
