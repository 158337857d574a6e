// A pattern whose keys were sealed under another key file (another account, a home folder
// restored without its settings): the rows that need a key are not run, and the pattern keeps
// the sealed keys for the key file they belong to.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/settings/CipherSettings.h"
#include "mainwin/CommandLine.h"
#include "mainwin/run/RunReport.h"
#include "tests/mainwin/run/BackupRunFixture.h"

namespace hx::mainwin::run {
namespace {

struct UnreadableKeyRunTest : BackupRunTest {
    const std::string key = "0123456789ABCDEF0123456789ABCDEF";

    // src/ as it is, and secret.txt encrypted (mode 1) or decrypted (mode 2) with the key.
    common::Pattern PatternWithKey(int mode) {
        test::WriteFile(dir / "secret.txt", "only for the key's holder");
        common::Pattern pattern = MakePattern();
        common::SourceItemRow row;
        row.path = dir / "secret.txt";
        row.cryptOn = true;
        row.cryptMode = mode;
        row.primaryKey = key;
        pattern.sources.push_back(row);
        return pattern;
    }

    // The key file replaced by another one, as on another account.
    void ReplaceKeyFile() {
        test::WriteFile(store.folder() + "/protect.key", std::string(32, 'k'));
    }

    int UnreadableBoxes() const {
        int count = 0;
        for (const uishared::BoxRequest& box : dialogs.boxes)
            count += box.text.contains(QStringLiteral("復号できないパスワード・暗号キー"));
        return count;
    }

    // The lines of the pattern file that hold a sealed value.
    std::vector<std::string> SealedLines() {
        std::vector<std::string> sealed;
        std::string bytes = test::ReadFile(patternPath);
        for (std::size_t at = 0; (at = bytes.find("hxprot1:", at)) != std::string::npos;) {
            const std::size_t end = bytes.find("\r\n", at);
            sealed.push_back(bytes.substr(at, end - at));
            at = end;
        }
        return sealed;
    }
};

TEST_F(UnreadableKeyRunTest, TheRowIsNotRunAndThePatternKeepsTheSealedKey) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode == 1 ? "encrypting" : "decrypting");
        std::filesystem::remove_all(dir / "dst");
        std::filesystem::remove_all(dir / "logs");
        dialogs.boxes.clear();
        Setting("logflg", "1");
        WritePattern(patternPath, PatternWithKey(mode));
        const std::vector<std::string> sealedBefore = SealedLines();
        ASSERT_EQ(sealedBefore.size(), 1u);
        ReplaceKeyFile();

        window = MakeWindow();
        window->StartUp(ParseCommandLine({}));
        window->FormActivate();  // reads the same file again: told once is enough
        EXPECT_EQ(UnreadableBoxes(), 1);
        InstallRun();
        run->Run(window->CurrentPattern(), false);

        // The other row is backed up; the row with the key is not, and says why.
        EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n");
        const std::string line = UnreadableKeyLine(dir / "secret.txt");
        EXPECT_EQ(Pane().count(QString::fromStdString(line)), 1) << Pane().toStdString();
        EXPECT_NE(Log("HX20Err.log").find(Sjis(line + "\r\n")), std::string::npos);
        const std::string end = "【日次】 ---- 処理終了 ---- 2024年3月5日 14時7分9秒　エラー数 1";
        EXPECT_TRUE(Pane().endsWith(QString::fromStdString(end)));
        EXPECT_EQ(run->ExitStatus(), 1);

        // The status was saved with the pattern; the key is the line it was.
        EXPECT_NE(ReadPattern(patternPath).statusLine, "前回");
        EXPECT_EQ(SealedLines(), sealedBefore);
        window->ui().Action_pat_koshin->setEnabled(true);
        window->ui().Action_pat_koshin->trigger();  // an explicit save
        EXPECT_EQ(SealedLines(), sealedBefore);
        window.reset();
        std::filesystem::remove(store.folder() + "/protect.key");
    }
}

TEST_F(UnreadableKeyRunTest, KeyMaterialWithoutACp932FormLeavesTheRowUnrun) {
    Setting("logflg", "1");
    WritePattern(patternPath, PatternWithKey(1));
    ASSERT_TRUE(store.WriteText(common::cipher::kKeyText, "鍵\xF0\x9F\x94\x91").ok());
    window = MakeWindow();
    window->StartUp(ParseCommandLine({}));
    window->FormActivate();
    InstallRun();
    run->Run(window->CurrentPattern(), false);

    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n");
    const std::string line = CipherKeyMaterialLine(dir / "secret.txt");
    EXPECT_EQ(Pane().count(QString::fromStdString(line)), 1) << Pane().toStdString();
    EXPECT_NE(Log("HX20Err.log").find(Sjis(line + "\r\n")), std::string::npos);
    EXPECT_EQ(run->ExitStatus(), 1);
}

}  // namespace
}  // namespace hx::mainwin::run
