/*
 * Tests SyncGuard, which decides whether an entry below a sync root may be touched, and
 * MoveFolderRefusal. Table-driven cases check generation files and folders, the move folder, the
 * root itself, paths outside the root, paths resolved through "..", and kept source or program
 * paths reported by ProtectedBy.
 */
#include "engine/item/SyncGuards.h"

#include <gtest/gtest.h>

namespace hx::engine {
namespace {

TEST(SyncGuard, KeepsGenerationsProtectedFoldersAndEverythingOutsideTheRoot) {
    // The generation folder is given without a trailing slash, yet "/bk/gensx/" stays touchable:
    // the match stops at a folder boundary.
    const SyncGuard guard("/bk/", "/bk/gens", "/bk/moved/");
    struct Case {
        const char* entry;
        bool mayTouch;
    };
    // "$[3]" protects a name only as its final suffix; ".." is resolved before the check, so
    // "/bk/sub/../../etc/passwd" counts as outside the root.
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

// ProtectedBy returns the kept entry covering a path, or null.
TEST(SyncGuard, ProtectsWhatIsBeneathOrHoldsAProtectedPathInsideTheRoot) {
    ProtectedPaths kept;
    // /home/ holds the root: a destination inside a source folder is synced as any other.
    kept.sources = {"/bk/src/", "/home/"};
    // A relative own file protects nothing, and a file entry protects only its exact name and the
    // folders holding it ("HX2000.log.old" stays free).
    kept.ownFiles = {"/bk/logs/HX2000.log", "/bk/data", "logs/relative.log"};
    const SyncGuard guard("/bk/", "", "", kept);
    struct Case {
        const char* entry;
        const char* protectedBy;  // "" for none
    };
    const Case cases[] = {
        {"/bk/a.txt", ""},
        {"/bk/src/", "/bk/src/"},
        {"/bk/src/deep/x.txt", "/bk/src/"},
        {"/bk/srcx.txt", ""},
        {"/bk/sub/../src/x.txt", "/bk/src/"},
        {"/bk/logs/", "/bk/logs/HX2000.log"},
        {"/bk/logs/HX2000.log", "/bk/logs/HX2000.log"},
        {"/bk/logs/HX2000.log.old", ""},
        {"/bk/data/hx2000.pat", "/bk/data"},
        {"/bk/logs/relative.log", ""},
    };
    for (const Case& c : cases) {
        const SyncGuard::KeptPath* kept = guard.ProtectedBy(c.entry);
        EXPECT_EQ(kept ? kept->shown : "", c.protectedBy) << c.entry;
    }
    // The source flag tells a source row apart from one of the program's own files.
    EXPECT_TRUE(guard.ProtectedBy("/bk/src/x.txt")->source);
    EXPECT_FALSE(guard.ProtectedBy("/bk/data/x")->source);

    // A source row that is the root itself keeps all of it.
    const SyncGuard rootIsSource("/bk/", "", "", {{"/bk"}, {}});
    EXPECT_NE(rootIsSource.ProtectedBy("/bk/a.txt"), nullptr);
}

// A non-empty result is the refusal text; relative or empty folders, the root, anything inside it,
// and a folder holding it are all refused.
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
