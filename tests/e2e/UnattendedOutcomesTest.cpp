// `hx2000 -s` and `-sr` from a cron job, when the pattern, the pattern list or the paths given
// are not what a clean run needs: each outcome is told, on standard error or in the logs, and
// the exit status tells a clean run from one with something to look at.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/TextFile.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;

struct UnattendedOutcomes : test::ProgramSandbox {
    std::string pattern = dir / "日次.hxp";
    std::string errors = dir / "stderr.txt";

    void SetUp() override {
        ProgramSandbox::SetUp();
        WriteSettings(pattern, "\"logflg\"=\"1\"\r\n");
    }

    // src/ into dst/, with `more` source rows after it.
    void SavePattern(const std::vector<std::string>& more = {}) {
        std::vector<std::string> paths{dir / "src/"};
        paths.insert(paths.end(), more.begin(), more.end());
        ProgramSandbox::SavePattern(pattern, paths, dir / "dst");
    }

    std::vector<std::string> PatternLines() {
        auto text = platform::ReadTextFile(pattern);
        EXPECT_TRUE(text.ok());
        return text.ok() ? text->lines : std::vector<std::string>{};
    }

    Child Start(const std::vector<std::string>& args) {
        return test::RunProgram(args, Env(), {}, errors);
    }
    std::string Errors() { return test::ReadFile(errors); }
    bool BackedUp() {
        const std::string copied = test::ListTreeText(dir / "dst");
        return copied.find("a.txt\n") != std::string::npos &&
               copied.find("日本語.txt\n") != std::string::npos;
    }
};

TEST_F(UnattendedOutcomes, AMissingSourceIsTakenOutSaidInTheLogsAndEndsWithOne) {
    SavePattern({dir / "unmounted/"});
    Child child = Start({"-s"});
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(1)) << WEXITSTATUS(child.status);
    EXPECT_TRUE(BackedUp());
    const std::string line = *platform::Utf8ToCp932(
        "バックアップ元が見つからないため、パターンから外しました  " + (dir / "unmounted/"));
    EXPECT_NE(test::ReadFile(logs + "HX2000.log").find(line), std::string::npos);
    EXPECT_NE(test::ReadFile(logs + "HX20Err.log").find(line), std::string::npos);
    const std::vector<std::string> lines = PatternLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), dir / "unmounted/"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), dir / "src/"), 1);
}

TEST_F(UnattendedOutcomes, APathThePatternCannotHoldIsSaidAndTheRunEndsWithOne) {
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"a line break", dir / "a\nb.txt"},
        {"over 32,768 characters", dir / std::string(33000, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavePattern();
        Child child = Start({"-s", c.path, dir / "src/a.txt"});
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(1)) << WEXITSTATUS(child.status);
        EXPECT_NE(Errors().find("に保存できませんでした。"), std::string::npos) << Errors();
        EXPECT_TRUE(BackedUp());
        // The other path is saved, and backed up with the rest.
        const std::vector<std::string> lines = PatternLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), dir / "src/a.txt"), 1);
        EXPECT_EQ(FirstLine(pattern).rfind("最新バックアップ日 ", 0), 0u);
    }
}

TEST_F(UnattendedOutcomes, APatternCutInsideItsOptionsIsRunWithTheLinesItHolds) {
    const struct {
        const char* name;
        const char* marker;
        std::size_t keep;  // lines kept after the marker
    } cases[] = {
        {"inside <Backup>", "<Backup>", 10},
        {"inside <FileExc>", "<FileExc>", 3},
        {"without <End>", "<Jyogai2>", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavePattern();
        std::vector<std::string> lines = PatternLines();
        const auto at = std::find(lines.begin(), lines.end(), c.marker);
        ASSERT_NE(at, lines.end());
        lines.resize(at - lines.begin() + 1 + c.keep);
        ASSERT_TRUE(platform::WriteTextFile(pattern, lines).ok());
        Child child = Start({"-s"});
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(0)) << WEXITSTATUS(child.status) << " " << Errors();
        EXPECT_TRUE(BackedUp());
        EXPECT_EQ(PatternLines().back(), "<End>") << "saved whole with the status";
    }
}

TEST_F(UnattendedOutcomes, APatternListThatNamesNothingToRunIsSaidOnOneLine) {
    SavePattern();
    const std::string list = data + "hx2000.pat";
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"empty", [&] { test::WriteFile(list, ""); }},
        {"only a header",
         [&] { test::WriteFile(list, "Hozonix2000 Pratice Succession File\r\n"); }},
        {"garbage",
         [&] { test::WriteFile(list, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); }},
        {"UTF-16",
         [&] {
             test::WriteFile(list,
                             std::string("\xFF\xFEH\0o\0z\0\r\0\n\0T\0r\0u\0e\0\r\0\n\0", 24));
         }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0); }},
        {"a folder", [&] { test::MakeDirs(list); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(list);
        c.make();
        Child child = Start({"-sr"});
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(2)) << WEXITSTATUS(child.status);
        const std::string text = Errors();
        const std::size_t said = text.find("hx2000: no backup ran: ");
        ASSERT_NE(said, std::string::npos) << text;
        const std::string line = text.substr(said, text.find('\n', said) - said);
        EXPECT_NE(line.find(list), std::string::npos) << line;
        EXPECT_EQ(test::ListTreeText(dir.path()).find("dst/"), std::string::npos);
    }
}

TEST_F(UnattendedOutcomes, AListWhoseEntriesAllFailToLoadIsSaidNamingThem) {
    WriteSettings(pattern, "");  // logging off: standard error is the only place left
    SavePattern();
    test::WriteFile(dir / "junk.hxp", "not a pattern\r\nat all\r\n");
    const struct {
        const char* name;
        std::vector<std::string> entries;
    } cases[] = {
        {"a missing file", {dir / "gone.hxp"}},
        {"a relative path", {"rel.hxp"}},
        {"a file that is no pattern", {dir / "junk.hxp"}},
        {"each of several", {dir / "gone.hxp", dir / "junk.hxp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> list{"Hozonix2000 Pratice Succession File"};
        for (const std::string& entry : c.entries)
            list.insert(list.end(), {"True", entry});
        ASSERT_TRUE(platform::WriteTextFile(data + "hx2000.pat", list).ok());
        Child child = Start({"-sr"});
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(2)) << WEXITSTATUS(child.status);
        const std::string text = Errors();
        const std::size_t said = text.find("hx2000: no backup ran: ");
        ASSERT_NE(said, std::string::npos) << text;
        const std::string line = text.substr(said, text.find('\n', said) - said);
        for (const std::string& entry : c.entries)
            EXPECT_NE(line.find(entry + " は読み込めませんでした。"), std::string::npos) << line;
        EXPECT_EQ(test::ListTreeText(dir.path()).find("dst/"), std::string::npos);
    }
}

}  // namespace
}  // namespace hx
