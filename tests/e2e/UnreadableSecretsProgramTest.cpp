// `hx2000 -s` on an account whose key file is not the one the pattern's key and the mail
// password were sealed under: nothing is done with an empty key or password, the run says so
// and ends with 1, and the sealed texts stay as they were.
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/SmtpPeer.h"
#include "tests/support/TempDir.h"

namespace hx {
namespace {

using test::Child;
using test::Masked;

struct UnreadableSecrets : test::ProgramSandbox {
    std::string pattern = dir / "日次.hxp";
    std::string keyFile = config + "/hx2000/protect.key";

    // The line of `bytes` that holds the value `name` of the store, or the sealed pattern line.
    static std::string LineWith(const std::string& bytes, const std::string& start) {
        const std::size_t at = bytes.find(start);
        if (at == std::string::npos) return {};
        return bytes.substr(at, bytes.find("\r\n", at) - at);
    }
};

TEST_F(UnreadableSecrets, TheKeyedRowAndTheMailLoginAreNotRunAndTheSealedTextsStay) {
    test::SmtpPeer peer;
    WriteSettings(pattern, "\"logflg\"=\"1\"\r\n");
    {
        common::SettingsStore store(config + "/hx2000");
        ASSERT_TRUE(
            store
                .Apply(common::SettingsChanges()
                           .WriteText(common::kSmtpKey, "send_mail", "1")
                           .WriteText(common::kSmtpKey, "smtp_login", "1")
                           .WriteText(common::kSmtpKey, "smtp_server", "127.0.0.1")
                           .WriteText(common::kSmtpKey, "smtp_port", std::to_string(peer.port()))
                           .WriteText(common::kSmtpKey, "smtp_loginname", "taro")
                           .WriteText(common::kSmtpKey, "smtp_loginpass", "pa55-word")
                           .WriteText(common::kSmtpKey, "fromaddress", "hx@example.jp")
                           .WriteText(common::kSmtpKey, "toaddress", "admin@example.jp"))
                .ok());
    }
    SavePattern(pattern, {dir / "src/", dir / "秘密.txt"}, dir / "dst", [](common::Pattern& p) {
        common::SourceItemRow& keyed = p.sources[1];
        keyed.cryptOn = true;
        keyed.primaryKey = "0123456789ABCDEF0123456789ABCDEF";
    });
    test::WriteFile(dir / "秘密.txt", "only for the key's holder");
    const std::string sealedKey = LineWith(test::ReadFile(pattern), "hxprot1:");
    const std::string sealedMail =
        LineWith(test::ReadFile(config + "/hx2000/user.reg"), "\"smtp_loginpass\"=");
    ASSERT_FALSE(sealedKey.empty());
    ASSERT_NE(sealedMail.find("hxprot1:"), std::string::npos);
    // Another account's key file.
    test::WriteFile(keyFile, std::string(32, 'k'));

    const std::string stderrFile = dir / "stderr.txt";
    Child child = test::RunProgram({"-s"}, Env(), {}, stderrFile);
    ASSERT_TRUE(child.exited) << "the program did not end by itself";
    EXPECT_TRUE(child.exitedWith(1));

    EXPECT_EQ(test::ListTreeText(dir / "dst"), "a.txt\nsub/\nsub/b.txt\n日本語.txt\n");
    const std::string errors = Masked(test::ReadFile(logs + "HX20Err.log"));
    EXPECT_NE(errors.find("Error: " + (dir / "秘密.txt") +
                          " --- 暗号キーを復号できないため、バックアップしませんでした。"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("エラー数 1"), std::string::npos);
    // The window said it once, to standard error as nobody could answer.
    const std::string said = test::ReadFile(stderrFile);
    std::size_t told = 0;
    for (std::size_t at = 0;
         (at = said.find("復号できないパスワード・暗号キー", at)) != std::string::npos; ++at)
        ++told;
    EXPECT_EQ(told, 1u) << said;

    // No login with an empty password: the server was not even asked.
    EXPECT_TRUE(peer.Verbs().empty());
    EXPECT_EQ(FirstLine(pattern).rfind("最新バックアップ日 T W エラー数 : 1 個", 0), 0u);
    EXPECT_EQ(LineWith(test::ReadFile(pattern), "hxprot1:"), sealedKey);
    EXPECT_EQ(LineWith(test::ReadFile(config + "/hx2000/user.reg"), "\"smtp_loginpass\"="),
              sealedMail);
}

}  // namespace
}  // namespace hx
