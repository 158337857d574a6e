/*
 * Drives the decryption tab of the main window against files that a real backup run encrypted. It
 * covers deriving the key field from the typed password and refusing before the file chooser when
 * no usable password is set. It checks that each chosen file is written beside itself under a
 * "(復号済)" prefix, with one pane line per file and one folder open. SetUp writes the three source
 * files, and BackUpEncrypted builds a pattern and runs BackupRun to fill dst/. The helpers rebuild
 * the expected paths and pane lines through the window's own DisplayPath and ShortenPath. Tests
 * that build their own DecryptionTab pass a copy function to count calls, cancel midway or inject
 * a failing file system.
 */
#include "mainwin/MainWindowRunView.h"
#include "mainwin/run/DecryptionTab.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <cerrno>
#include <filesystem>

#include "engine/cipher/CipherKey.h"
#include "engine/cipher/EncryptedCopy.h"
#include "mainwin/CommandLine.h"
#include "mainwin/run/BackupRun.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/mainwin/run/FakeVolumes.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempDir.h"
#include "uishared/PathText.h"

namespace hx::mainwin::run {
namespace {

// Text that follows " --- " on an error line when a file cannot be decrypted with the key, as with
// bad padding.
const QString kWrongKeyOrDamaged = QStringLiteral("鍵が違うか、ファイルが壊れています");
// Warning shown at the button when the password field was never typed into; the test expects no
// file chooser after it.
const QString kNoPassword = QStringLiteral(
    "パスワードが設定されていません。\r暗号化に使用したパスワードを入力してください。");

struct DecryptionTabTest : test::MainWindowFixture {
    test::TempDir dir;
    test::FakeVolumes volumes;
    std::unique_ptr<TFrmMain> window;
    // Each test may change an entry before BackUpEncrypted, since every helper reads names afresh;
    // the 20000-byte file needs more than one cipher block.
    std::vector<std::string> names{"report.txt", "data.bin", "README"};
    std::vector<std::string> contents{"quarterly figures", std::string(20000, 'd'),
                                      "no dot in this name"};

    // Only the sources are made here; dst/ and the window come from BackUpEncrypted, so a test
    // that skips it makes its own window.
    void SetUp() override {
        test::MakeDirs(dir / "src");
        for (std::size_t i = 0; i < names.size(); ++i)
            test::WriteFile(dir / ("src/" + names[i]), contents[i]);
    }

    // The three files backed up encrypted with `password` into dst/ by a real run.
    void BackUpEncrypted(const std::string& password) {
        // Clears dst/ so a second call, as in the key-text loop, starts with no encrypted or
        // decrypted files left from the first.
        std::filesystem::remove_all(dir / "dst");
        const std::string patternPath = dir / "enc.hxp";
        // The pattern path is recorded in the settings store before the window is made and
        // started.
        ASSERT_TRUE(store.WriteText("Settings", "PatFile", patternPath).ok());
        common::Pattern pattern;
        common::SourceItemRow row;
        row.path = dir / "src/";
        row.cryptOn = true;
        row.cryptMode = 1;
        // The stored key is the uppercase MD5 hex of the password, the same form the tab shows in
        // its key field.
        row.primaryKey = *engine::MD5HexUpper(password);
        pattern.sources.push_back(row);
        common::DestinationRow dest;
        dest.path = dir / "dst";
        pattern.destinations.push_back(dest);
        // Without the tree kept, the encrypted files land directly in dst/ under their own names,
        // which Encrypted and Decrypted assume.
        pattern.options.keepTree = false;
        WritePattern(patternPath, pattern);
        window = MakeWindow();
        window->StartUp(ParseCommandLine({}));
        window->ShowPattern(pattern);
        RunServices services;
        services.volumes = &volumes;
        // FakeVolumes answers the run's destination drive queries, so the backup does not depend
        // on the machine's real volumes.
        BackupRun(window->RunViews().View(), services).Run(window->CurrentPattern(), false);
        // An equal copy would mean nothing was encrypted, and every later decryption check would
        // pass trivially.
        for (std::size_t i = 0; i < names.size(); ++i)
            ASSERT_NE(test::ReadFile(dir / ("dst/" + names[i])), contents[i]) << names[i];
        // Cleared so that tests compare only the lines the decryption writes.
        window->ui().RichEdit1->clear();
    }

    // The answer given to the fake file chooser: all three encrypted files, in the order of names.
    QStringList Encrypted() const {
        QStringList files;
        for (const std::string& name : names)
            files << uishared::PathText(dir / ("dst/" + name));
        return files;
    }
    // The decrypted copy sits beside the encrypted file, with "(復号済)" put before its name.
    std::string Decrypted(const std::string& name) const { return dir / ("dst/(復号済)" + name); }
    void RemoveDecrypted() const {
        for (const std::string& name : names)
            std::filesystem::remove(Decrypted(name));
    }
    // True if any decrypted copy equals its source; a wrong password or key material must leave
    // this false.
    bool AnyDecryptedAsOriginal() const {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (platform::IsExistingFile(Decrypted(names[i])) &&
                test::ReadFile(Decrypted(names[i])) == contents[i]) {
                return true;
            }
        }
        return false;
    }
    void Type(const QString& password) { window->ui().Medit_crypt_key->setText(password); }
    QString Key() const { return window->ui().Edit_enc_firstkey->text(); }
    QString Pane() const { return window->ui().RichEdit1->toPlainText(); }
    // Paths pass through the same DisplayPath and ShortenPath as the pane, so expectations follow
    // whatever shortening the window applies.
    QString Shown(const std::string& path) const {
        return window->ShortenPath(QString::fromStdString(platform::DisplayPath(path)));
    }
    QString DecryptedLine(const std::string& name) const {
        return Shown(dir / ("dst/" + name)) + " --> " + Shown(Decrypted(name));
    }
};

TEST_F(DecryptionTabTest, TheKeyFollowsThePasswordAndAMissingKeyStopsBeforeAnyChoice) {
    window = MakeWindow();
    const struct {
        const char* name;
        QStringList typed;
        QString key;
        QString warning;  // at the button; empty: the file chooser comes
    } cases[] = {
        {"untouched", {}, "", kNoPassword},
        {"abc", {"abc"}, "900150983CD24FB0D6963F7D28E17F72", ""},
        {"typed then cleared", {"abc", ""}, "D41D8CD98F00B204E9800998ECF8427E", ""},
        {"Japanese", {"パスワード"}, "3120E4D4A15A151CD4DDFA5313EBD9F8", ""},
        {"outside CP932",
         {"pass😀"},
         "",
         "パスワードにシフトJISで表せない文字が含まれています。\r"
         "暗号化に使用したパスワードを入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window per case, so the password field starts untouched and earlier typing
        // leaves no key behind.
        window = MakeWindow();
        dialogs.boxes.clear();
        dialogs.fileRequests.clear();
        for (const QString& text : c.typed)
            Type(text);
        // The key follows the field as soon as text is set, before the button is clicked; a
        // cleared field still gives a non-empty key, unlike an untouched one.
        EXPECT_EQ(Key(), c.key);
        window->ui().Button_decode->click();
        // An empty warning means the click must reach the file chooser exactly once without any
        // box.
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_EQ(dialogs.fileRequests.size(), 1u);
        } else {
            ASSERT_EQ(dialogs.texts(), QStringList{c.warning});
            // A refusal offers only Yes, and the box is placed at a position rather than centred
            // by default.
            EXPECT_EQ(dialogs.boxes[0].buttons,
                      std::vector<uishared::BoxButton>{uishared::BoxButton::Yes});
            EXPECT_TRUE(dialogs.boxes[0].position.has_value());
            EXPECT_TRUE(dialogs.fileRequests.empty());
        }
        // The chooser returns no files here, so nothing is decrypted or opened and the tab never
        // stays busy.
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(window->RunBusy());
    }
}

TEST_F(DecryptionTabTest, DecryptsFilesABackupRunEncryptedBesideThemAndOpensTheirFolderOnce) {
    // An empty key text keeps the default material; "our own text" is stored before the backup, so
    // the backup and the decryption both use it.
    for (const char* keyText : {"", "our own text"}) {
        SCOPED_TRACE(keyText);
        if (*keyText) {
            ASSERT_TRUE(store.WriteText("Settings\\Cipher", "KeyText", keyText).ok());
        }
        BackUpEncrypted("secret");
        opened.clear();
        dialogs.fileRequests.clear();
        Type("secret");
        dialogs.openFileAnswers = {Encrypted()};
        // Starting on TSheet4 shows that decrypting switches the window to TSheet1.
        window->ui().PControl1->setCurrentWidget(window->ui().TSheet4);
        window->ui().Button_decode->click();

        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(test::ReadFile(Decrypted(names[i])), contents[i]) << names[i];
        // Three files in one folder open that folder once, not once per file.
        EXPECT_EQ(opened, std::vector<QUrl>{QUrl::fromLocalFile(uishared::PathText(dir / "dst"))});
        ASSERT_EQ(dialogs.fileRequests.size(), 1u);
        const uishared::FileRequest& request = dialogs.fileRequests[0];
        EXPECT_EQ(request.title, "復号するファイルを選択");
        EXPECT_EQ(request.filter, "すべてのファイル (*)");
        // The chooser starts in the folder of the last backup destination and allows several
        // files.
        EXPECT_EQ(request.folder, uishared::PathText(dir / "dst"));
        EXPECT_TRUE(request.multiple);
        EXPECT_EQ(window->ui().PControl1->currentWidget(), window->ui().TSheet1);
        QStringList lines;  // one per file decrypted
        for (const std::string& name : names)
            lines << DecryptedLine(name);
        EXPECT_EQ(Pane(), lines.join('\n'));
        EXPECT_TRUE(dialogs.boxes.empty());
    }
    // Material other than the one the backup was made with gives other data.
    RemoveDecrypted();
    ASSERT_TRUE(store.WriteText("Settings\\Cipher", "KeyText", "another text").ok());
    dialogs.openFileAnswers = {Encrypted()};
    window->ui().Button_decode->click();
    EXPECT_FALSE(AnyDecryptedAsOriginal());
}

TEST_F(DecryptionTabTest, ADamagedFileGetsAnErrorLineAndKeepsAnEarlierDecryption) {
    // The middle file gets a line break in its name; writing it under the new name and unlinking
    // data.bin keeps three sources for the backup.
    names[1] = "data\nline.bin";
    test::WriteFile(dir / ("src/" + names[1]), contents[1]);
    ::unlink((dir / "src/data.bin").c_str());
    BackUpEncrypted("secret");
    const std::string damaged = dir / ("dst/" + names[1]);
    ASSERT_EQ(::truncate(damaged.c_str(), 19999), 0);  // no longer whole blocks
    // A copy decrypted earlier is planted to check that a failed decryption leaves it alone.
    test::WriteFile(Decrypted(names[1]), "an earlier decryption");
    Type("secret");
    dialogs.openFileAnswers = {Encrypted()};
    window->ui().Button_decode->click();

    // The system's text for bad padding ("bad message") would tell no user what is wrong.
    EXPECT_EQ(Pane(),
              QStringList({DecryptedLine(names[0]),
                           "Error:" + QString::number(EBADMSG) + " " + Shown(damaged) + " --> " +
                               Shown(Decrypted(names[1])) + " --- " + kWrongKeyOrDamaged,
                           DecryptedLine(names[2])})
                  .join('\n'));
    // The failed file's target keeps its earlier contents, while the files before and after it
    // still decrypt.
    EXPECT_EQ(test::ReadFile(Decrypted(names[1])), "an earlier decryption");
    EXPECT_EQ(test::ReadFile(Decrypted(names[0])), contents[0]);
    EXPECT_EQ(test::ReadFile(Decrypted(names[2])), contents[2]);
    // The folder is still opened once even though one file failed.
    EXPECT_EQ(opened.size(), 1u);

    // A wrong password gives no file equal to the original, and says so for those it refuses.
    RemoveDecrypted();
    window->ui().RichEdit1->clear();
    Type("not the secret");
    dialogs.openFileAnswers = {Encrypted()};
    window->ui().Button_decode->click();
    EXPECT_FALSE(AnyDecryptedAsOriginal());
    // A wrong key can still pass the padding check for some files and give other data, so the
    // number of error lines is not fixed.
    const QStringList lines = Pane().split('\n');
    // One line per file whether it decrypted or was refused.
    EXPECT_EQ(lines.size(), 3);
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const QString& line) {
        return !line.startsWith("Error:") || line.endsWith(" --- " + kWrongKeyOrDamaged);
    })) << Pane().toStdString();
    // At least one of the three files is refused.
    EXPECT_TRUE(Pane().contains(kWrongKeyOrDamaged));
}

TEST_F(DecryptionTabTest, CancelStopsTheFileInProgressAndEveryLaterOne) {
    BackUpEncrypted("secret");
    std::vector<std::string> called;
    bool busyInside = false;
    DecryptionTab tab(window->RunViews().View(),
                      [&](engine::Engine& engine, const std::string& source,
                          const std::string& target, const std::string& key) {
                          called.push_back(source);
                          // On the second file, the copy function notes that the window reports
                          // busy, sets a restore folder, clicks the restore button and then
                          // cancels.
                          if (called.size() == 2) {
                              busyInside = window->RunBusy();
                              window->ui().Panel_res_dir->setText(uishared::PathText(dir / "out"));
                              window->ui().Button_restroe_run->click();
                              window->ui().Action_koushin_cancel->trigger();
                          }
                          // The copy still goes ahead for the second file; the test expects its
                          // target to be missing afterwards all the same.
                          return engine::DecryptCopyFile(engine, {}, source, target, key);
                      });
    Type("secret");
    // Type only sets the field, so this tab's key handler is called directly to take up the
    // password.
    tab.Medit_crypt_keyChange();
    dialogs.openFileAnswers = {Encrypted()};
    tab.Button_decodeClick(window->CurrentPattern());

    // The third file's copy is never called after the cancel.
    EXPECT_EQ(called.size(), 2u);
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(test::ReadFile(Decrypted(names[0])), contents[0]);
    EXPECT_FALSE(platform::IsExistingFile(Decrypted(names[1])));
    EXPECT_FALSE(platform::IsExistingFile(Decrypted(names[2])));
    // Only the first file's decrypted copy exists; nothing half-written is left.
    EXPECT_EQ(test::ListTreeText(dir / "dst"),
              "(復号済)report.txt\nREADME\ndata.bin\nreport.txt\n");
    EXPECT_EQ(Pane(), DecryptedLine(names[0]));  // neither an error line nor a restore
    // The busy state set for the decryption is cleared after the cancel.
    EXPECT_FALSE(window->RunBusy());
}

TEST_F(DecryptionTabTest, ATargetFolderThatCannotBeWrittenGetsAnErrorLinePerFile) {
    BackUpEncrypted("secret");
    test::FaultyFileSystem files;
    // Every creation of a replacement file fails with EACCES, so each target fails at the point
    // where it would be written.
    files.FailCreateReplacement(EACCES);
    DecryptionTab tab(window->RunViews().View(),
                      [&](engine::Engine&, const std::string& source, const std::string& target,
                          const std::string& key) {
                          // A separate engine over the faulty file system replaces the engine
                          // passed in, for every file.
                          engine::Engine engine(window->Host(), files);
                          return engine::DecryptCopyFile(engine, {}, source, target, key);
                      });
    Type("secret");
    tab.Medit_crypt_keyChange();
    dialogs.openFileAnswers = {Encrypted()};
    tab.Button_decodeClick(window->CurrentPattern());

    QStringList expected;
    for (const std::string& name : names) {
        // Unlike the padding case, the line ends with the system's own text for the error code.
        expected << "Error:" + QString::number(EACCES) + " " + Shown(dir / ("dst/" + name)) +
                        " --> " + Shown(Decrypted(name)) + " --- " +
                        QString::fromStdString(platform::ErrorText(EACCES));
    }
    EXPECT_EQ(Pane(), expected.join('\n'));
    // No decrypted file or leftover appears beside the encrypted ones.
    EXPECT_EQ(test::ListTreeText(dir / "dst"), "README\ndata.bin\nreport.txt\n");
}

}  // namespace
}  // namespace hx::mainwin::run
