#include "engine/item/SyncGuards.h"

#include <gtest/gtest.h>

namespace hx::engine {
namespace {

TEST(SyncGuard, KeepsGenerationsProtectedFoldersAndEverythingOutsideTheRoot) {
    const SyncGuard guard("/bk/", "/bk/gens", "/bk/moved/");
    struct Case {
        const char* entry;
        bool mayTouch;
    };
    const Case cases[] = {
        {"/bk/a.txt", true},
        {"/bk/sub/", true},
        {"/bk/a.txt.$[3]", false},
        {"/bk/a.$[3].txt", true},
        {"/bk/gens/", false},
        {"/bk/gens/x.txt", false},
        {"/bk/gensx/x.txt", true},
        {"/bk/moved/x.txt", false},
        {"/bk/", false},
        {"/other/a.txt", false},
        {"/bk/sub/../../etc/passwd", false},
        {"/bk/sub/../a.txt", true},
        {"/bk/sub/../gens/x.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(guard.MayTouch(c.entry), c.mayTouch) << c.entry;
}

TEST(SyncGuard, GenerationsOfTheRootKeptInsideTheRootAreProtectedAFolderAboveIsNot) {
    // Generations of /bk/x live in /bk/g/bk/x.$[n]; a folder holding the root protects nothing.
    const SyncGuard below("/bk/", "/bk/g/", "/");
    EXPECT_FALSE(below.MayTouch("/bk/g/bk/plain-named-file"));
    EXPECT_TRUE(below.MayTouch("/bk/a.txt"));
}

TEST(MoveFolderRefusal, RefusesFoldersThatWouldPutTheFilesInsideTheRoot) {
    struct Case {
        const char* folder;
        bool refused;
    };
    const Case cases[] = {
        {"", true},        {"moved", true}, {"/bk/moved", true},
        {"/bk", true},     {"/", true},     {"/bk/../bk/x", true},
        {"/moved", false}, {"/bkx", false}, {"/bk/../m", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!MoveFolderRefusal(c.folder, "/bk/").empty(), c.refused) << c.folder;
    // The root "/a/" of "/a/a/" puts /a/a/x at /a/a/a/x: inside the root again.
    EXPECT_FALSE(MoveFolderRefusal("/a", "/a/a/").empty());
}

}  // namespace
}  // namespace hx::engine
