/*
 * Checks that copies of the user's own files whose names look like generation slots of a.txt
 * (a.txt.$[n]) are never taken as slots for a.txt's kept versions. Each case rebuilds src and dst,
 * and the user's own files are copied along with a.txt. The item then runs five times with a.txt
 * rewritten as v1 to v5. The test compares every dst file's content and the error count. When a
 * version has no slot left, the test expects an EEXIST line in the pane that names the generation
 * place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>

#include "engine/base/ResultLines.h"
#include "engine/item/BackupItem.h"
#include "engine/update/NameCase.h"
#include "platform/Paths.h"
#include "tests/engine/item/ItemFixture.h"

namespace hx::engine {
namespace {

using test::ReadFile;

class BackupItemGenerations : public ItemTest {
protected:
    // Every file of dst/ with what it holds: "name=content", one after another.
    std::string Contents() {
        // Each line of the listing is taken as a path under dst and read back, so the result
        // follows the listing's order.
        std::istringstream names(test::ListTreeText(dir / "dst"));
        std::string text;
        for (std::string name; std::getline(names, name);)
            text += (text.empty() ? "" : " ") + name + "=" + ReadFile(Dst(name));
        return text;
    }
};

TEST_F(BackupItemGenerations, TheCopiesOfTheUsersOwnGenerationNamedFilesAreNeverSlots) {
    struct Case {
        const char* what;
        std::vector<std::string> ownFiles;  // beside a.txt in src/, each holding "mine"
        int count;
        bool overwriteOldest;
        int nameCase;
        bool fileItem;  // the item is src/a.txt alone
        const char* contents;
        int errors;  // one for each run whose version has no slot left
        // Empty keeps versions beside the files in dst; the last case's "/./" puts the generation
        // place back at dst itself.
        const char* generationFolder = "";
    };
    // In the first case both slots hold the user's copies, so a.txt stays v1 and each of the four
    // later runs counts an error; in the lower-case case A.TXT.$[1] is copied as a.txt.$[1] and
    // takes the only slot the same way.
    const Case cases[] = {
        {"both slots are copies, overwrite the oldest",
         {"a.txt.$[1]", "a.txt.$[2]"},
         2,
         true,
         kNameAsIs,
         false,
         "a.txt=v1 a.txt.$[1]=mine a.txt.$[2]=mine",
         4},
        {"the slots left take the versions in turn",
         {"a.txt.$[1]"},
         3,
         true,
         kNameAsIs,
         false,
         "a.txt=v5 a.txt.$[1]=mine a.txt.$[2]=v3 a.txt.$[3]=v4",
         0},
        {"keep none: a copy counts as a taken slot",
         {"a.txt.$[2]"},
         2,
         false,
         kNameAsIs,
         false,
         "a.txt=v5 a.txt.$[1]=v1 a.txt.$[2]=mine",
         0},
        {"a name that becomes the slot's in lower case",
         {"A.TXT.$[1]"},
         1,
         true,
         kNameLower,
         false,
         "a.txt=v1 a.txt.$[1]=mine",
         4},
        {"a file item's neighbour is not its own: the name stays a slot",
         {"a.txt.$[1]"},
         1,
         true,
         kNameAsIs,
         true,
         "a.txt=v5 a.txt.$[1]=v4",
         0},
        {"a generation folder that leads back to the destination folder",
         {"a.txt.$[1]", "a.txt.$[2]"},
         2,
         true,
         kNameAsIs,
         false,
         "a.txt=v1 a.txt.$[1]=mine a.txt.$[2]=mine",
         4,
         "/./"},
    };
    args.generations = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty folders, so no slot or copy is left over from the case
        // before.
        std::filesystem::remove_all(dir / "src");
        std::filesystem::remove_all(dir / "dst");
        test::MakeDirs(dir / "src");
        test::MakeDirs(dir / "dst");
        args.sourcePath = c.fileItem ? Src("a.txt") : Src("");
        args.destinationPath = dir / "dst";
        args.generationCount = c.count;
        args.nameCase = c.nameCase;
        args.generationFolder = c.generationFolder;
        host.options.generationsKeepNone = !c.overwriteOldest;
        host.options.generationsOverwriteOldest = c.overwriteOldest;
        host.run.ErrorCount = 0;
        host.pane.clear();
        for (const std::string& name : c.ownFiles)
            File(Src(name), "mine");

        for (int version = 1; version <= 5; ++version) {
            // Each version is a minute newer than the last, so every run finds a.txt changed.
            File(Src("a.txt"), "v" + std::to_string(version), kT0 + version * 60);
            EXPECT_TRUE(Run());
        }

        EXPECT_EQ(Contents(), c.contents);
        EXPECT_EQ(host.run.ErrorCount, c.errors);
        if (c.errors > 0) {
            // The line names the generation place, as the folder was given.
            const std::string place =
                *c.generationFolder ? c.generationFolder + platform::StripRoot(Dst("")) : Dst("");
            const std::string line = ErrorLineText(EEXIST, Dst("a.txt") + " --> " + place);
            EXPECT_NE(std::find(host.pane.begin(), host.pane.end(), line), host.pane.end());
        }
    }
}

}  // namespace
}  // namespace hx::engine
