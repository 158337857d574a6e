#include <gtest/gtest.h>

#include <filesystem>

#include "engine/cipher/CipherKey.h"
#include "engine/item/BackupItem.h"
#include "platform/Attributes.h"
#include "tests/engine/item/ItemFixture.h"
#include "tests/support/FaultyFileSystem.h"

namespace hx::engine {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

// The archive-bit compare rule with clearing: a copied source loses its archive bit.
class BackupItemArchiveBit : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        if (!platform::UserAttributesSupported(dir.path()))
            GTEST_SKIP() << "the temporary folder's file system keeps no user xattrs";
        host.options.compareArchiveBit = true;
        host.options.clearArchiveBit = true;
        args.compareMode = kCompareArchive;
    }
};

// A rewrite that came between a copy's commit and the clearing was marked as backed up, and
// never copied again.
TEST_F(BackupItemArchiveBit, ASourceRewrittenJustAfterItsCopyKeepsItsArchiveBitAndIsCopiedNext) {
    struct Case {
        const char* name;
        bool encrypt;
        unsigned workers;
    };
    const Case cases[] = {
        {"plain copy", false, 0},
        {"plain copy by a worker", false, 4},
        {"encrypting copy", true, 0},
    };
    auto key = DeriveCipherKey("0123456789ABCDEF0123456789ABCDEF");
    ASSERT_TRUE(key);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "dst");
        test::MakeDirs(dir / "dst");
        File(Src("a.txt"), "first");
        args.encryption = TCryptItem{c.encrypt, 1, *key};
        host.run.UpdatedFileCount = 0;
        test::FaultyFileSystem faulty;
        Engine faultyEngine(host, faulty);
        faultyEngine.setCopyWorkers(c.workers);
        bool rewritten = false;
        faulty.AfterCommit([&](const std::string& target) {
            if (target != Dst("a.txt") || rewritten) return;
            rewritten = true;
            test::RewriteInPlace(Src("a.txt"), "again", kT0 + 60);  // same size, a later time
        });

        EXPECT_TRUE(BackupItem(faultyEngine, args));
        ASSERT_TRUE(rewritten);
        EXPECT_TRUE(platform::GetAttributes(Src("a.txt")) & platform::kAttrArchive);
        const std::string firstCopy = ReadFile(Dst("a.txt"));

        EXPECT_TRUE(BackupItem(faultyEngine, args));
        EXPECT_EQ(host.run.UpdatedFileCount, 2);
        EXPECT_NE(ReadFile(Dst("a.txt")), firstCopy);
        if (!c.encrypt) {
            EXPECT_EQ(ReadFile(Dst("a.txt")), "again");
        }
        // What was copied now is what is there: backed up.
        EXPECT_FALSE(platform::GetAttributes(Src("a.txt")) & platform::kAttrArchive);
    }
}

}  // namespace
}  // namespace hx::engine
