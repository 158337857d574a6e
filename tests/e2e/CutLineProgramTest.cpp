// `hx2000 -s` and `-sr` on files cut short inside a line (a full disk, a copy broken off): the
// text after the last line end is no value, so a run neither uses it nor saves it.
#include <algorithm>
#include <filesystem>

#include "platform/Cp932.h"
#include "platform/TextFile.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;
using Lines = std::vector<std::string>;

struct CutLineProgram : test::ProgramSandbox {
    std::string pattern = dir / "日次.hxp";
    std::string errors = dir / "stderr.txt";
    std::string generations = dir / "generations/";

    void SetUp() override {
        ProgramSandbox::SetUp();
        WriteSettings(pattern, "\"logflg\"=\"1\"\r\n");
    }

    // src/ into dst/, keeping 37 generations in generations/.
    Lines SavePattern() {
        ProgramSandbox::SavePattern(pattern, {dir / "src/"}, dir / "dst", [&](common::Pattern& p) {
            p.options.generations = true;
            p.options.generationFolder = generations;
            p.options.generationCount = 37;
        });
        return PatternLines();
    }
    Lines PatternLines() {
        auto text = platform::ReadTextFile(pattern);
        EXPECT_TRUE(text.ok());
        return text.ok() ? text->lines : Lines{};
    }
    Child Start(const std::string& option) { return test::RunProgram({option}, Env(), {}, errors); }
};

TEST_F(CutLineProgram, APatternCutInsideALineRunsWithoutTheCutValueAndNeverSavesIt) {
    const struct {
        const char* name;
        std::string line;   // the whole line in the saved pattern
        std::string cut;    // what the cut file holds of it, without a line end
        const char* saved;  // what the status save writes there: the value a read starts from
    } cases[] = {
        {"a count of 37 cut after the 3", "37", "3", "5"},
        {"the folder cut to .../gen", generations, dir / "gen", "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "dst");
        const Lines whole = SavePattern();
        const std::size_t at = std::find(whole.begin(), whole.end(), c.line) - whole.begin();
        ASSERT_LT(at, whole.size());
        test::WriteFile(pattern,
                        platform::EncodeTextLines(Lines(whole.begin(), whole.begin() + at)) +
                            platform::Utf8ToCp932(c.cut).value());

        Child child = Start("-s");
        ASSERT_TRUE(child.exited) << "the program did not end by itself";
        EXPECT_TRUE(child.exitedWith(0)) << WEXITSTATUS(child.status) << test::ReadFile(errors);
        EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "gen"));

        const Lines saved = PatternLines();
        ASSERT_EQ(saved.size(), whole.size()) << "saved whole with the status";
        EXPECT_EQ(saved[at], c.saved);
        EXPECT_EQ(saved.back(), "<End>");
    }
}

TEST_F(CutLineProgram, APatternListCutInsideAPathRunsNothingAndSaysSo) {
    SavePattern();
    const std::string list = data + "hx2000.pat";
    const std::string whole = "Hozonix2000 Pratice Succession File\r\nTrue\r\n" + pattern + "\r\n";
    test::WriteFile(list, platform::Utf8ToCp932(whole.substr(0, whole.size() - 4)).value());
    Child child = Start("-sr");
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(2)) << WEXITSTATUS(child.status);
    const std::string text = test::ReadFile(errors);
    const std::size_t said = text.find("hx2000: no backup ran: ");
    ASSERT_NE(said, std::string::npos) << text;
    EXPECT_NE(text.find(list, said), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "dst"));
}

}  // namespace
}  // namespace hx
