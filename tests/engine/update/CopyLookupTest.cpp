#include "engine/update/CopyLookup.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

TEST(LookUpCopies, AnswersEachNameInOrderWhateverTheThreads) {
    test::TempDir dir;
    test::MakeDirs(dir / "d");
    std::vector<std::string> names;
    for (int i = 0; i < 1500; ++i) {
        // Every third copy exists, with a size that tells it apart; every seventh name is
        // empty (a subfolder's place in the listing).
        const std::string name = i % 7 == 0 ? "" : "f" + std::to_string(i);
        if (!name.empty() && i % 3 == 0) test::WriteFile(dir / ("d/" + name), std::string(i, 'x'));
        names.push_back(name);
    }
    const platform::OpenFolder folder(dir / "d/");
    for (const unsigned threads : {0u, 1u, 4u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const auto found = LookUpCopies(folder, names, threads);
        ASSERT_EQ(found.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool exists = !names[i].empty() && i % 3 == 0;
            ASSERT_EQ(found[i].ok(), exists) << i;
            if (exists) {
                EXPECT_EQ(found[i]->size, i) << i;
            } else {
                EXPECT_EQ(found[i].error(), ENOENT) << i;
            }
        }
    }
}

}  // namespace
}  // namespace hx::engine
