#include "engine/update/SyncList.h"

#include <gtest/gtest.h>

namespace hx::engine {
namespace {

TEST(SyncList, StrikesTheExactSpellingFirstThenAnyLetterCase) {
    SyncList sync({"/d/sub/", "/d/A.txt", "/d/a.txt", "/d/Notes.TXT", "/d/sub/x"});

    sync.Strike("/d/a.txt");        // both spellings are there: the exact one goes
    sync.Strike("/d/notes.txt");    // only another spelling is there: it goes
    sync.Strike("/d/missing.txt");  // nothing to strike

    EXPECT_EQ(sync.Remaining(), (std::vector<std::string>{"/d/sub/", "/d/A.txt", "/d/sub/x"}));
    sync.Strike("/d/a.txt");  // the remaining "A.txt" matches without regard to case
    sync.Strike("/D/SUB/X");
    sync.Strike("/d/sub/");
    EXPECT_TRUE(sync.empty());
}

}  // namespace
}  // namespace hx::engine
