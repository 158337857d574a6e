// Folders whose names begin with "." are ordinary folders: the backup copies them, and the
// size check, the generation explorer and the deletion tool all walk them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Paths.h"
#include "tests/support/TempDir.h"
#include "tests/tools/PutFile.h"
#include "tools/SizeCount.h"
#include "tools/deltool/UnneededSearch.h"
#include "tools/sedtool/GenerationSearch.h"

namespace hx::tools {
namespace {

using test::Put;

struct QuietListener : SizeCountListener {
    bool Cancelled() const override { return false; }
    void FolderEntered(const std::string&, const SizeFigures&) override {}
    void FileCounted(const SizeFigures&) override {}
    void SourceFileCounted(const SizeFigures&) override {}
    void Pump() override {}
};

// One source with dot-folders (".config", one inside it, and "..." which is neither "." nor
// ".."), and a destination that keeps its tree, with generations and leftovers in both.
struct DotFolderTree {
    test::TempDir dir;
    std::string source = dir.path() + "/src/";
    std::string dest = dir.path() + "/dst/";
    std::string copy = dest + platform::StripRoot(source);

    // Source files by size, one bit each, so the byte total names the files counted.
    static constexpr std::pair<const char*, std::size_t> kSourceFiles[] = {
        {".config/app.conf", 1},
        {".config/.cache/c.bin", 2},
        {".../three.txt", 4},
        {"plain.txt", 8}};

    DotFolderTree() {
        for (const auto& [name, size] : kSourceFiles) {
            Put(source + name, std::string(size, 's'));
            Put(copy + name, std::string(size, 's'));
        }
        Put(copy + ".config/gone.conf", "g");
        Put(copy + ".config/app.conf.$[1]", "1");
        Put(copy + ".config/.cache/old.bin", "o");
        Put(copy + ".../three.txt.$[2]", "2");
    }

    std::vector<std::string> SizeCounted() const {
        common::SourceItemRow row;
        row.path = source;
        QuietListener listener;
        const SizeFigures figures = SizeCount(true).Count({row}, listener);
        std::vector<std::string> counted;
        for (const auto& [name, size] : kSourceFiles)
            if (figures.bytes & size) counted.push_back(name);
        counted.push_back(std::to_string(figures.files) + " files, " +
                          std::to_string(figures.folders) + " folders");
        return counted;
    }
    std::vector<std::string> GenerationsFound() const {
        std::vector<std::string> found;
        EXPECT_TRUE(FindGenerationFiles(dest, found, {}));
        std::vector<std::string> latest = SplitGenerations(found, {}).latest;
        for (std::string& path : latest)
            path = path.substr(copy.size());
        std::sort(latest.begin(), latest.end());
        return latest;
    }
    std::vector<std::string> UnneededListed() const {
        const UnneededSearch search = FindUnneededFiles({{source}, dest}, {});
        EXPECT_EQ(search.refusal, "");
        std::vector<std::string> listed;
        for (const UnneededFile& file : search.files) {
            // A generation is listed unchecked: it is the user's older version.
            listed.push_back(file.path.substr(copy.size()) +
                             (file.generation ? " unchecked" : " checked"));
        }
        return listed;
    }
};

TEST(DotFolders, EveryToolWalksThemAsTheBackupDoes) {
    const DotFolderTree tree;
    const struct {
        const char* tool;
        std::function<std::vector<std::string>()> reached;
        std::vector<std::string> expected;
    } cases[] = {
        {"size check",
         [&] { return tree.SizeCounted(); },
         {".config/app.conf", ".config/.cache/c.bin", ".../three.txt", "plain.txt",
          "4 files, 3 folders"}},
        {"generation explorer",
         [&] { return tree.GenerationsFound(); },
         {".../three.txt.$[2]", ".config/app.conf.$[1]"}},
        {"deletion tool",
         [&] { return tree.UnneededListed(); },
         {".../three.txt.$[2] unchecked", ".config/.cache/old.bin checked",
          ".config/app.conf.$[1] unchecked", ".config/gone.conf checked"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reached(), c.expected) << c.tool;
}

}  // namespace
}  // namespace hx::tools
