/*
 * Checks that UpdateList keeps folder pairs and file pairs as numbered entries and rebuilds each
 * source and destination path from the folder a file was added under. The root folder added by
 * AddFolder is not an entry of its own: only the subfolder pair is counted, as entry 0.
 */
#include "engine/update/UpdateList.h"

#include <gtest/gtest.h>

namespace hx::engine {
namespace {

TEST(UpdateList, GivesBackEveryPairAcrossManyNameBlocks) {
    UpdateList list;
    const UpdateList::FolderId root = list.AddFolder("/s/", "/d/");
    const UpdateList::FolderId sub = list.AddFolderPair("/s/sub/", "/d/sub/");
    // 255-byte names fill the 64 KiB name blocks unevenly, so names meet every block end.
    for (int i = 0; i < 2000; ++i) {
        // The number leads, so every name differs; resize pads the short ones with 'x' up to 255
        // bytes.
        std::string name = std::to_string(i) + std::string(250, 'n');
        name.resize(255, 'x');
        // Every third file keeps its name; the others get a destination name of 5 + 250 = 255
        // bytes. Every fifth file is marked missing at the destination.
        list.AddFile(i % 2 ? sub : root, name, i % 3 ? name : "Case-" + name.substr(5), i % 5 == 0);
    }

    // 2000 files plus the one subfolder pair.
    ASSERT_EQ(list.size(), 2001u);
    EXPECT_TRUE(list.IsFolder(0));
    EXPECT_EQ(list.SourcePath(0), "/s/sub/");
    EXPECT_EQ(list.DestPath(0), "/d/sub/");
    for (int i = 0; i < 2000; ++i) {
        std::string name = std::to_string(i) + std::string(250, 'n');
        name.resize(255, 'x');
        const std::string folder = i % 2 ? "sub/" : "";
        ASSERT_FALSE(list.IsFolder(i + 1));
        ASSERT_EQ(list.SourcePath(i + 1), "/s/" + folder + name);
        ASSERT_EQ(list.DestPath(i + 1), "/d/" + folder + (i % 3 ? name : "Case-" + name.substr(5)));
        ASSERT_EQ(list.DestMissing(i + 1), i % 5 == 0);
    }
}

}  // namespace
}  // namespace hx::engine
