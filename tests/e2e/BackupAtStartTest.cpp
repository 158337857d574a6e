// `hx2000 -s` without a display: the run at start backs the pattern up, writes both logs and
// the status line, and the program ends by itself.
#include <sys/stat.h>

#include "common/pattern/PatternFileWriter.h"
#include "common/settings/SettingsStore.h"
#include "platform/Cp932.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;
using test::Masked;

struct BackupAtStart : test::ProgramSandbox {
    std::string pattern = dir / "日次.hxp";

    void WriteSettings(const std::string& extra) { ProgramSandbox::WriteSettings(pattern, extra); }

    void WritePattern(const std::string& dest, bool checkLabel) {
        common::Pattern p;
        p.statusLine = "未実行";
        common::SourceItemRow row;
        row.path = dir / "src/";
        p.sources.push_back(row);
        common::DestinationRow d;
        d.path = dest;
        p.destinations.push_back(d);
        p.options.CBox22 = false;
        p.options.CBox14 = checkLabel;
        p.options.Edit_volname = checkLabel ? "NO-SUCH-LABEL" : "";
        common::SettingsStore store(config + "/hx2000");
        common::SecretBoxSealer sealer(store.secrets());
        ASSERT_TRUE(common::SavePatternFile(pattern, p, sealer).ok());
    }

    Child Start() { return test::RunProgram({"-s"}, Env()); }
};

TEST_F(BackupAtStart, BacksUpLogsSavesTheStatusAndEnds) {
    WriteSettings("\"logflg\"=\"1\"\r\n");
    WritePattern(dir / "dst", false);
    Child child = Start();
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);

    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
    EXPECT_EQ(test::ReadFile(dir / "dst/日本語.txt"), "nihongo");
    const std::string header = "【日次】 ---- 処理開始 ---- T\r\n";
    const std::string end = "【日次】 ---- 処理終了 ---- T　エラー数 0\r\n";
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX2000.log")),
              "---- ファイルカウント開始 ---- T\r\n---- ファイルカウント終了 ---- T\r\n" + header +
                  "更新ファイル数 3 個\r\n" + end);
    EXPECT_EQ(Masked(test::ReadFile(logs + "HX20Err.log")), header + end);
    EXPECT_EQ(FirstLine(pattern), "最新バックアップ日 T W エラー数 : 0 個");
}

TEST_F(BackupAtStart, LabelMismatchStopsAnUnattendedRun) {
    WriteSettings("");
    WritePattern(dir / "dst", true);
    Child child = Start();
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(2)) << "a run that did not go ahead";
    EXPECT_EQ(test::ListTreeText(dir.path()).find("dst/"), std::string::npos);
    EXPECT_EQ(FirstLine(pattern), "未実行");
}

}  // namespace
}  // namespace hx
