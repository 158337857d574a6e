/*
 * Checks how the store seals protected values with a key file in its folder and how it reads them
 * back. Writing a protected value stores a sealed text that starts with the hxprot1: mark, while
 * other values stay plain. Plain protected values from older stores read as they are and are
 * sealed at the next write of anything. A value sealed under another key reads empty, is reported
 * once, and survives a rewrite when carried as a StoredSecret, and an unusable key file refuses
 * the write. The last test checks SecretBox alone: it opens only its own seals, and only when they
 * are untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/settings/ProgramSettings.h"
#include "common/settings/ProxySettings.h"
#include "common/settings/SecretBox.h"
#include "common/settings/SettingsStore.h"
#include "tests/common/settings/StoreFixture.h"

namespace hx::common {

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    // Keeps the permission bits along with the set-id and sticky bits and drops the file type
    // bits, so the result compares directly with 0600 or 0700.
    return st.st_mode & 07777;
}

// The stored text of a value as the file holds it.
std::string StoredLine(const std::string& bytes, const std::string& name) {
    // Finds the first line that assigns to the name exactly as written, case included; an absent
    // name gives empty text.
    const std::size_t start = bytes.find("\"" + name + "\"=");
    if (start == std::string::npos) return {};
    // If no CR LF follows, find returns npos and substr takes the rest of the bytes.
    return bytes.substr(start, bytes.find("\r\n", start) - start);
}

}  // namespace

using ProtectedValuesTest = StoreFixture;

TEST_F(ProtectedValuesTest, AreSealedOnWriteUnderANewPrivateKey) {
    ASSERT_TRUE(
        store()
            .Apply(SettingsChanges()
                       .WriteText(kSettingsKey, "proxy_pass", "pr0xy-secret")
                       .WriteText(kSettingsKey, "enc_firstkey", "D41D8CD98F00B204E9800998ECF8427E")
                       .WriteText(kSmtpKey, "smtp_loginpass", "ｍａｉｌ")
                       .WriteText(kSqlWindowKey, "User_pass", "sql")
                       .WriteText(kSettingsKey, "proxy_user", "alice"))
            .ok());
    const std::string bytes = StoreBytes();
    for (const char* name : {"proxy_pass", "enc_firstkey", "smtp_loginpass", "User_pass"}) {
        // rfind from position 0 can only match at the start, so this checks that the stored line
        // begins with the name and the mark.
        EXPECT_EQ(StoredLine(bytes, name).rfind(std::string("\"") + name + "\"=\"hxprot1:", 0), 0u)
            << StoredLine(bytes, name);
    }
    // The secret's plain text appears nowhere in the file.
    EXPECT_EQ(bytes.find("pr0xy-secret"), std::string::npos);
    // proxy_user is not protected, so it stays plain.
    EXPECT_EQ(StoredLine(bytes, "proxy_user"), R"("proxy_user"="alice")");

    // A read with the name in another case still finds the sealed value and opens it.
    EXPECT_EQ(store().ReadText(kSettingsKey, "PROXY_PASS", ""), "pr0xy-secret");
    EXPECT_EQ(store().ReadText(kSettingsKey, "enc_firstkey", ""),
              "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(store().ReadText(kSmtpKey, "smtp_loginpass", ""), "ｍａｉｌ");
    EXPECT_EQ(*store().OpenKey(kSqlWindowKey).ReadText("User_pass"), "sql");

    const std::string keyFile = folder() + "/protect.key";
    // The key file is made owner-only at 0600 and holds 32 bytes; its folder is 0700.
    EXPECT_EQ(ModeOf(keyFile), 0600u);
    EXPECT_EQ(std::filesystem::file_size(keyFile), 32u);
    EXPECT_EQ(ModeOf(folder()), 0700u);
    EXPECT_TRUE(reports_.empty());

    // Two seals of one text differ (fresh nonce), so equal secrets do not show as equal.
    const SecretBox& box = store().secrets();
    EXPECT_NE(*box.Seal("same"), *box.Seal("same"));
}

TEST_F(ProtectedValuesTest, OlderPlainValuesAreReadAndSealedAtTheNextWrite) {
    PutStore(
        "REGEDIT4\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings\\Smtp]\r\n"
        "\"smtp_loginpass\"=\"plain-old\"\r\n\r\n");
    EXPECT_EQ(store().ReadText(kSmtpKey, "smtp_loginpass", ""), "plain-old");
    // Reading does not reseal, so the plain text stays in the file until a write.
    EXPECT_NE(StoreBytes().find("plain-old"), std::string::npos);

    // The options dialog writes back what it read.
    ASSERT_TRUE(store().WriteText(kSmtpKey, "smtp_loginpass", "plain-old").ok());
    // Writing back the same text seals it, so the plain bytes are gone while the value still reads
    // the same.
    EXPECT_EQ(StoreBytes().find("plain-old"), std::string::npos);
    EXPECT_EQ(store().ReadText(kSmtpKey, "smtp_loginpass", ""), "plain-old");

    // An empty secret has nothing to seal and stays readable without the key.
    ASSERT_TRUE(store().WriteText(kSmtpKey, "smtp_loginpass", "").ok());
    EXPECT_EQ(StoredLine(StoreBytes(), "smtp_loginpass"), R"("smtp_loginpass"="")");
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ProtectedValuesTest, AnyWriteSealsEveryProtectedValueAUserWrotePlain) {
    PutStore(
        "REGEDIT4\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]\r\n"
        "\"enc_firstkey\"=\"plain-key\"\r\n"
        "\"proxy_pass\"=\"plain-proxy\"\r\n"
        "\"proxy_user\"=\"alice\"\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\SETTINGS\\smtp]\r\n"
        "\"SMTP_LOGINPASS\"=\"plain-mail\"\r\n\r\n");

    // A write of something else entirely.
    ASSERT_TRUE(store().WriteInteger(kSettingsKey, "TimeCnt", 5).ok());

    // A write of one unrelated integer rewrites the whole file. All three plain protected values
    // go out sealed, including the one whose key header and name are in another case.
    const std::string bytes = StoreBytes();
    for (const char* secret : {"plain-key", "plain-proxy", "plain-mail"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    // The stored name keeps its first spelling, SMTP_LOGINPASS, and its value now carries the
    // mark.
    EXPECT_EQ(StoredLine(bytes, "SMTP_LOGINPASS").rfind("\"SMTP_LOGINPASS\"=\"hxprot1:", 0), 0u);
    EXPECT_EQ(StoredLine(bytes, "proxy_user"), R"("proxy_user"="alice")");
    EXPECT_EQ(store().ReadText(kSettingsKey, "enc_firstkey", ""), "plain-key");
    EXPECT_EQ(store().ReadText(kSettingsKey, "proxy_pass", ""), "plain-proxy");
    EXPECT_EQ(store().ReadText(kSmtpKey, "smtp_loginpass", ""), "plain-mail");
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ProtectedValuesTest, AValueSealedUnderAnotherKeyReadsEmptyAndIsReportedOnce) {
    // This seals under the fixture folder's own key file.
    ASSERT_TRUE(store().WriteText(kSettingsKey, "proxy_pass", "theirs").ok());
    const std::string sealedStore = StoreBytes();

    // Another user's store (or one whose key was lost) in a folder with a key of its own.
    test::TempDir other;
    const std::string otherFolder = other / "hx2000";
    std::unique_ptr<SettingsStore> mine = MakeStore(otherFolder);
    // This write makes otherFolder's own key file, which differs from the fixture's.
    ASSERT_TRUE(mine->WriteText(kSettingsKey, "proxy_pass", "mine").ok());
    // The first store's bytes replace this store's file, so proxy_pass now holds a seal made under
    // the other key.
    test::WriteFile(otherFolder + "/user.reg", sealedStore);

    // Both reads give empty text, not the default, and the two reads together raise one report.
    EXPECT_EQ(mine->ReadText(kSettingsKey, "proxy_pass", "default"), "");
    EXPECT_EQ(mine->ReadText(kSettingsKey, "proxy_pass", "default"), "");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].problem, SettingsProblem::SealedUnreadable);
    EXPECT_EQ(reports_[0].subject, "proxy_pass");
    // The report text does not carry the sealed secret.
    EXPECT_EQ(reports_[0].text.find("theirs"), std::string::npos);
    // As a secret it is no empty one: it carries the stored text, which a write of it leaves.
    const StoredSecret secret = mine->ReadSecret(proxy::kProxyPass, "default");
    // readable() is false, and unreadableText() gives back the sealed text as stored, so the line
    // rebuilt from it equals the original line.
    EXPECT_FALSE(secret.readable());
    EXPECT_EQ("\"proxy_pass\"=\"" + secret.unreadableText() + "\"",
              StoredLine(sealedStore, "proxy_pass"));
    // Writing the StoredSecret back alongside another change keeps the foreign seal byte for byte,
    // so an unrelated save does not lose it.
    ASSERT_TRUE(mine->Apply(SettingsChanges()
                                .WriteSecret(proxy::kProxyPass, secret)
                                .WriteText(kSettingsKey, "proxy_user", "bob"))
                    .ok());
    EXPECT_EQ(StoredLine(test::ReadFile(otherFolder + "/user.reg"), "proxy_pass"),
              StoredLine(sealedStore, "proxy_pass"));

    // Without any key file it is the same; a new seal then makes a key and reads again.
    std::filesystem::remove(otherFolder + "/protect.key");
    // With the key file removed, the foreign seal still reads empty.
    EXPECT_EQ(mine->ReadText(kSettingsKey, "proxy_pass", "default"), "");
    ASSERT_TRUE(mine->WriteText(kSettingsKey, "proxy_pass", "new").ok());
    // The write made a new key file, so the new value opens under it.
    EXPECT_EQ(mine->ReadText(kSettingsKey, "proxy_pass", ""), "new");
}

TEST_F(ProtectedValuesTest, TheMarkCountsOnlyForProtectedValues) {
    // proxy_user is not protected, so a text that starts with the mark is stored and read as plain
    // text and raises no report.
    ASSERT_TRUE(store().WriteText(kSettingsKey, "proxy_user", "hxprot1:notsealed").ok());
    EXPECT_EQ(store().ReadText(kSettingsKey, "proxy_user", ""), "hxprot1:notsealed");
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ProtectedValuesTest, AnUnusableKeyFileRefusesTheWriteAndLeavesNoPlainSecret) {
    test::MakeDirs(folder());
    // Five bytes is not the size of a key file the store makes, so sealing fails with EINVAL.
    test::WriteFile(folder() + "/protect.key", "short");
    const Status status = store().WriteText(kSettingsKey, "proxy_pass", "secret");
    EXPECT_EQ(status.error(), EINVAL);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].problem, SettingsProblem::WriteRefused);
    EXPECT_EQ(reports_[0].subject, "proxy_pass");
    // The refused write leaves no store file, so no plain secret reaches disk, and the bad key
    // file is left as it was.
    EXPECT_FALSE(std::filesystem::exists(storePath()));
    EXPECT_EQ(test::ReadFile(folder() + "/protect.key"), "short");
}

TEST(SecretBox, OpensOnlyWhatItSealedUntouched) {
    test::TempDir dir;
    const SecretBox box(dir / "protect.key");
    // Non-ASCII text seals and opens back unchanged.
    const std::string sealed = *box.Seal("パスワード");
    ASSERT_TRUE(SecretBox::IsSealed(sealed));
    EXPECT_EQ(*box.Open(sealed), "パスワード");
    // An empty text also seals, and opens back to empty.
    EXPECT_EQ(*box.Open(*box.Seal("")), "");

    // A character inside the text: near the end its low bits may be padding nobody reads.
    std::string flipped = sealed;
    // Eight characters past the mark falls inside the encoded body, well before its end.
    const std::size_t at = std::string("hxprot1:").size() + 8;
    // Swaps the character for another letter, whichever letter it was, so the text surely differs
    // from the seal.
    flipped[at] = flipped[at] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        flipped,
        sealed.substr(0, sealed.size() - 4),
        "hxprot1:",
        "hxprot1:not base64!",
        "hxprot1:" + std::string(40, 'A'),
    };
    // A changed character, the last four characters cut off, an empty body, a body that is not
    // base64, and a body of 40 'A's each fail with EBADMSG.
    for (const std::string& text : cases)
        EXPECT_EQ(box.Open(text).error(), EBADMSG) << text;
    // Text without the mark is no seal and fails with EINVAL; a box whose key file does not exist
    // fails with ENOENT.
    EXPECT_EQ(box.Open("plain").error(), EINVAL);
    EXPECT_EQ(SecretBox(dir / "missing.key").Open(sealed).error(), ENOENT);
}

}  // namespace hx::common
