// `hx2000` with arguments that begin with "-": an option it does not take is refused with a
// usage line, with or without "-s", and never becomes a source of the start-up pattern.
#include <filesystem>

#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;

struct StartArguments : test::ProgramSandbox {
    std::string pattern = dir / "P.hxp";
    std::string errors = dir / "stderr.txt";

    void SetUp() override {
        ProgramSandbox::SetUp();
        WriteSettings(pattern, "");
        // Without a status line.
        SavePattern(pattern, {dir / "src/"}, dir / "dst",
                    [](common::Pattern& p) { p.statusLine.clear(); });
    }
};

TEST_F(StartArguments, AnOptionTheProgramDoesNotTakeIsRefusedWithAUsageLine) {
    const std::string before = test::ReadFile(pattern);
    for (const char* option : {"--help", "-S", "--", "-no", "-", "-sx"}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{option}, std::vector<std::string>{"-s", option},
              std::vector<std::string>{option, "-s", dir / "src/a.txt"}}) {
            SCOPED_TRACE(args.size() > 1 ? args[0] + " " + args[1] : args[0]);
            Child child = test::RunProgram(args, Env(), {}, errors);
            ASSERT_TRUE(child.exited) << "the program did not end by itself";
            EXPECT_TRUE(child.exitedWith(2)) << WEXITSTATUS(child.status);
            const std::string text = test::ReadFile(errors);
            EXPECT_NE(
                text.find(std::string("hx2000: unknown option: ") + option + "\nusage: hx2000 "),
                std::string::npos)
                << text;
            EXPECT_EQ(test::ReadFile(pattern), before) << "the pattern is not changed";
            EXPECT_FALSE(std::filesystem::exists(dir / "dst")) << "nothing ran";
        }
    }
}

// The way round for a path that begins with "-".
TEST_F(StartArguments, APathThatBeginsWithADashIsGivenWithItsFolder) {
    // The program starts in the test's current folder.
    const std::string here = std::filesystem::current_path().string();
    test::WriteFile(here + "/-name.txt", "dash");
    Child child = test::RunProgram({"-s", "./-name.txt"}, Env(), {}, errors);
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(0)) << WEXITSTATUS(child.status) << test::ReadFile(errors);
    EXPECT_NE(test::ReadFile(pattern).find(here + "/-name.txt\r\n"), std::string::npos);
    EXPECT_EQ(test::ReadFile(dir / "dst/-name.txt"), "dash");
}

}  // namespace
}  // namespace hx
