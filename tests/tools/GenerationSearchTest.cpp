/*
 * Tests the generation search helpers without any window. FindGenerationFiles collects generation
 * file paths below a folder, and GenerationBasePath and GenerationNumberText cut one such path at
 * its last extension. SplitGenerations uses modification times to separate the newest file of each
 * base path from the older ones. SortEntries and SortKeyAfterClick order the explorer's rows.
 * SplitGenerations takes its callbacks as a triple whose first member can cancel and whose second
 * is called as it goes, and the tests count or drive those calls.
 */
#include "tools/sedtool/GenerationSearch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/generations/SaveGeneration.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"
#include "tests/tools/PutFile.h"
#include "tools/sedtool/GenerationEntries.h"

namespace hx::tools {
namespace {

using test::Put;

constexpr std::int64_t kSearchT0 = 1700000000;  // an even second

// Cuts the root's length off each path; every path passed here starts with root.
std::vector<std::string> Relative(const std::vector<std::string>& paths, const std::string& root) {
    std::vector<std::string> out;
    for (const std::string& p : paths)
        out.push_back(p.substr(root.size()));
    return out;
}

TEST(GenerationSearch, TakesGenerationsBelowEveryFolderButTrashAndSymlinkedFolders) {
    test::TempDir dir;
    const std::string root = dir.path() + "/";
    // Two generations as a run keeps them, with the times of the versions they hold.
    Put(root + "d/a.txt", "first");
    test::SetMtime(root + "d/a.txt", kSearchT0);
    test::RecordingHost host;
    engine::Engine engine(host);
    ASSERT_TRUE(
        engine::SaveGeneration(engine, {}, root + "d/a.txt", root + "d/", "a.txt", 5, "").ok());
    Put(root + "d/a.txt", "second");
    test::SetMtime(root + "d/a.txt", kSearchT0 + 60);
    ASSERT_TRUE(
        engine::SaveGeneration(engine, {}, root + "d/a.txt", root + "d/", "a.txt", 5, "").ok());
    // The malformed "$[x" and the stacked "$[1].$[2]" both count as generations, while d/plain.txt
    // does not.
    for (const char* name :
         {"d/a.txt.$[x", "d/a.txt.$[1].$[2]", "other/a.txt.$[1]", ".hidden/b.txt.$[1]",
          "d/plain.txt", ".Trash-1000/c.txt.$[1]", ".Trash/d.txt.$[1]", "outside/e.txt.$[1]"}) {
        Put(root + name, "x");
    }
    Put(std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files/f.txt.$[1]", "x");
    // The link points at outside, yet e.txt.$[1] is expected only once, through outside itself, so
    // the linked folder is not walked.
    ASSERT_EQ(symlink((root + "outside").c_str(), (root + "link").c_str()), 0);

    std::vector<std::string> found;
    EXPECT_TRUE(FindGenerationFiles(root, found, {}));
    std::sort(found.begin(), found.end());
    // .hidden is walked, while .Trash-1000 and .Trash are left out.
    EXPECT_EQ(Relative(found, root),
              (std::vector<std::string>{".hidden/b.txt.$[1]", "d/a.txt.$[1]", "d/a.txt.$[1].$[2]",
                                        "d/a.txt.$[2]", "d/a.txt.$[x", "other/a.txt.$[1]",
                                        "outside/e.txt.$[1]"}));

    std::vector<std::string> home;
    EXPECT_TRUE(FindGenerationFiles(std::string(std::getenv("HOME")) + "/", home, {}));
    EXPECT_TRUE(home.empty());  // the desktop's trash below the data folder is skipped
}

TEST(GenerationSearch, BaseAndNumberAreTheLastExtensionApart) {
    struct Case {
        const char* path;
        const char* base;
        const char* number;
    } cases[] = {
        {"/b/a.txt.$[3]", "/b/a.txt", "$[3]"},
        {"/b/a.txt.$[x", "/b/a.txt", "$[x"},
        {"/b/a.txt.$[1].$[2]", "/b/a.txt.$[1]", "$[2]"},
    };
    // Each path splits at its last dot: for "/b/a.txt.$[1].$[2]" the base keeps "$[1]" and the
    // number is "$[2]".
    for (const Case& c : cases) {
        EXPECT_EQ(GenerationBasePath(c.path), c.base) << c.path;
        EXPECT_EQ(GenerationNumberText(c.path), c.number) << c.path;
    }
}

TEST(GenerationSearch, SplitKeepsTheNewestOfEachExactBasePath) {
    test::TempDir dir;
    const std::string root = dir.path() + "/";
    struct File {
        const char* name;
        std::int64_t mtime;
    } files[] = {
        {"x/tie.txt.$[1]", kSearchT0},      // a 2-second tie: the first in path order stays newest
        {"x/tie.txt.$[2]", kSearchT0 + 1},  //
        {"x/new.txt.$[1]", kSearchT0},      // a newer one later in path order takes the place
        {"x/new.txt.$[2]", kSearchT0 + 10},
        {"x/a.txt.$[1]", kSearchT0},  // one name in two folders: two base files
        {"y/a.txt.$[1]", kSearchT0 - 100},
        {"x/A.txt.$[1]", kSearchT0 + 50},  // another base file: names differ in case
    };
    std::vector<std::string> found;
    for (const File& f : files) {
        Put(root + f.name, "x");
        test::SetMtime(root + f.name, f.mtime);
        found.push_back(root + f.name);
    }
    found.push_back(root + "x/gone.txt.$[1]");  // vanished since the search: left out

    int pumps = 0;
    // Pump runs once per input path, eight here counting the vanished one. x/A.txt and x/a.txt are
    // separate bases, as are x/a.txt and y/a.txt, so five newest and two older remain.
    GenerationSplit split = SplitGenerations(found, {nullptr, [&pumps] { ++pumps; }, nullptr});
    std::vector<std::string> latest = Relative(split.latest, root);
    std::sort(latest.begin(), latest.end());
    EXPECT_EQ(latest, (std::vector<std::string>{"x/A.txt.$[1]", "x/a.txt.$[1]", "x/new.txt.$[2]",
                                                "x/tie.txt.$[1]", "y/a.txt.$[1]"}));
    EXPECT_EQ(Relative(split.older, root),
              (std::vector<std::string>{"x/new.txt.$[1]", "x/tie.txt.$[2]"}));
    EXPECT_EQ(pumps, 8);
}

TEST(GenerationSearch, ACancelStopsTheSplitAndKeepsWhatWasSplit) {
    test::TempDir dir;
    std::vector<std::string> found;
    for (const char* name : {"a.txt.$[1]", "b.txt.$[1]", "c.txt.$[1]"}) {
        Put(dir / name, "x");
        found.push_back(dir / name);
    }
    int asked = 0;
    // The cancel callback answers true on its second call. The split ends with two of the three
    // files, each the newest of its own base, and nothing older.
    GenerationSplit split = SplitGenerations(found, {[&asked] { return ++asked >= 2; }, {}, {}});
    EXPECT_EQ(split.latest.size(), 2u);
    EXPECT_TRUE(split.older.empty());
}

// Only caption, number and size are set, the fields the sort cases compare.
GenerationEntry Entry(const char* caption, const char* number, const char* size) {
    GenerationEntry e;
    e.caption = QString::fromUtf8(caption);
    e.number = QString::fromUtf8(number);
    e.size = QString::fromUtf8(size);
    return e;
}

// Joins caption and number with a space so entries with equal captions can be told apart.
std::vector<QString> Captions(const std::vector<GenerationEntry>& entries) {
    std::vector<QString> out;
    for (const auto& e : entries)
        out.push_back(e.caption + QLatin1Char(' ') + e.number);
    return out;
}

TEST(GenerationEntries, SortKeysOrderNumbersAndSizesAsNumbers) {
    const std::vector<GenerationEntry> entries = {
        Entry("/b/c", "$[10]", "1,000KB"), Entry("/b/a", "$[9]", "999KB"),
        Entry("/b/b", "$[x", "<DIR>"), Entry("/b/a", "$[1]", "2KB")};
    struct Case {
        int key;
        std::vector<QString> order;
    } cases[] = {
        {1, {"/b/a $[9]", "/b/a $[1]", "/b/b $[x", "/b/c $[10]"}},  // stable: equal captions stay
        {-1, {"/b/c $[10]", "/b/b $[x", "/b/a $[9]", "/b/a $[1]"}},
        {2, {"/b/b $[x", "/b/a $[1]", "/b/a $[9]", "/b/c $[10]"}},
        {3, {"/b/b $[x", "/b/a $[1]", "/b/a $[9]", "/b/c $[10]"}},
        {-3, {"/b/c $[10]", "/b/a $[9]", "/b/a $[1]", "/b/b $[x"}},
    };
    // Key 1 sorts by caption, 2 by number and 3 by size, negative for descending. Numbers and
    // sizes compare as numbers: $[9] precedes $[10] and 999KB precedes 1,000KB. The non-numeric
    // "$[x" and "<DIR>" come first ascending, and equal captions keep their input order in both
    // directions.
    for (const Case& c : cases) {
        std::vector<GenerationEntry> sorted = entries;
        SortEntries(sorted, c.key);
        EXPECT_EQ(Captions(sorted), c.order) << "key " << c.key;
    }
    struct Click {
        int key, column, after;
    } clicks[] = {{1, 0, -1}, {-1, 0, 1}, {1, 2, 3}, {-3, 1, 2}, {0, 5, 6}};
    // Clicking the sorted column flips the sign. Another column gives that column's key ascending,
    // which is the column plus one, as key 0 with column 5 gives 6.
    for (const Click& c : clicks)
        EXPECT_EQ(SortKeyAfterClick(c.key, c.column), c.after) << c.key << " " << c.column;
}

}  // namespace
}  // namespace hx::tools
