/*
 * Tests the three commands that delete stored settings: the window layout, all of the program's
 * settings, and the keys of the older product lines. Each test writes kPrepared to the reporting
 * store's file, builds a shown window over that store and answers its question through the dialogs
 * fixture. It then reads values back through maker to see which keys went. Store failures reach
 * the same dialogs as boxes through the reporting callback.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"

namespace hx::test {
namespace {

// Holds keys under the program's Settings and Window and their subkeys, two older keys under the
// same parent, and one key outside it, so tests can tell which survive. The text has a REGEDIT4
// header and CR LF line ends.
constexpr char kPrepared[] =
    "REGEDIT4\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]\r\n\"Nof\"=\"0\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings\\Cipher]\r\n"
    "\"KeyText\"=\"own material\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings\\Sql]\r\n\"Tray\"=\"1\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Window]\r\n\"MainHeight\"=\"600\"\r\n"
    "\"SedToolTop\"=dword:00000032\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Window\\Sql]\r\n"
    "\"SqlTop\"=dword:00000004\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Zanmaku\\Hozonix95]\r\n\"B\"=\"1\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Zanmaku\\Hozonix98\\Opt]\r\n\"A\"=\"1\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"C\"=\"1\"\r\n\r\n";

// The main window over a store that reports its failures in boxes, as the program's does.
struct RegistryDeletionTest : MainWindowFixture {
    // A store on the user folder whose reports go to dialogs.Message with no owner, so its
    // failures appear in dialogs.boxes.
    common::SettingsStore reporting{
        common::SettingsStore::UserFolder(), [this](const common::SettingsReport& report) {
            dialogs.Message(nullptr, QString::fromStdString(report.text));
        }};
    // A second store on the same folder, with root Software and no report handler, used only to
    // read values back by their full key paths.
    common::SettingsStore maker{common::SettingsStore::UserFolder(), {}, "Software"};

    std::unique_ptr<mainwin::TFrmMain> MakeShownWindow() {
        // The folder must exist before the prepared file is written into it.
        MakeDirs(reporting.folder());
        WriteFile(reporting.path(), kPrepared);
        mainwin::MainWindowServices services(dialogs, reporting, programFolder, &patterns);
        services.trayAvailable = [] { return false; };
        auto window = std::make_unique<mainwin::TFrmMain>(std::move(services));
        // Shown, so tests can see whether a command hides the window or keeps it.
        window->show();
        return window;
    }
    std::string Text(const char* key, const char* name) const {
        // "gone" is returned when the value or its key is absent.
        return maker.ReadText(key, name, "gone");
    }
    // Reads through the fixture's store, which shares the file with reporting, as the kPrepared
    // comparisons rely on.
    bool HasWindowValues() const {
        return store.OpenKey("Window").ReadInteger("SedToolTop").ok() ||
               store.OpenKey("Window\\Sql").ReadInteger("SqlTop").ok();
    }
    void ExpectOthersKept() {
        EXPECT_EQ(Text("Zanmaku\\Hozonix98\\Opt", "A"), "1");
        EXPECT_EQ(Text("Zanmaku\\Hozonix95", "B"), "1");
        EXPECT_EQ(Text("Other", "C"), "1");
    }
};

// After Yes the layout keys are deleted, the window hides, and its close does not write Window
// values back. Settings values and keys outside the program stay.
TEST_F(RegistryDeletionTest, WindowLayoutGoesAndIsNotWrittenBackByTheClose) {
    auto window = MakeShownWindow();
    dialogs.answers = {uishared::BoxButton::Yes};
    window->ui().Action_gamensize_del->trigger();
    EXPECT_EQ(dialogs.texts(), (QStringList{"画面のサイズ情報を削除しますか？",
                                            "画面のサイズ情報を削除しました。"}));
    EXPECT_EQ(dialogs.boxes[0].buttons,
              (std::vector{uishared::BoxButton::Yes, uishared::BoxButton::No}));
    EXPECT_FALSE(dialogs.boxes[0].position.has_value()) << "at the system's default place";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(HasWindowValues());
    EXPECT_EQ(Text("Zanmaku\\HX2000\\Window", "MainHeight"), "gone");
    EXPECT_EQ(Text("Zanmaku\\HX2000\\Settings", "Nof"), "0");
    EXPECT_EQ(Text("Zanmaku\\HX2000\\Settings\\Sql", "Tray"), "1");
    ExpectOthersKept();
}

// Every Settings value goes except the Cipher subkey, Window goes too, and keys outside the
// program stay.
TEST_F(RegistryDeletionTest, AllSettingsGoExceptTheCipherMaterial) {
    auto window = MakeShownWindow();
    dialogs.answers = {uishared::BoxButton::Yes};
    window->ui().Action_hx2000_regdel->trigger();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Hozonix2000のレジストリ情報を削除しますか？",
                                            "Hozonix2000レジストリ情報を削除しました。"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(HasWindowValues());
    EXPECT_EQ(Text("Zanmaku\\HX2000\\Settings", "Nof"), "gone");
    EXPECT_EQ(Text("Zanmaku\\HX2000\\Settings\\Sql", "Tray"), "gone");
    EXPECT_EQ(Text("Zanmaku\\HX2000\\Settings\\Cipher", "KeyText"), "own material");
    ExpectOthersKept();
}

// For each command a fresh window answers No: only the question box appears, the window stays
// shown, the file still equals kPrepared byte for byte, and CloseWithoutAsking stays off.
TEST_F(RegistryDeletionTest, NoToTheQuestionKeepsEverything) {
    for (const char* action : {"Action_gamensize_del", "Action_hx2000_regdel"}) {
        // Boxes are cleared per round because the fixture's dialogs outlives each window.
        dialogs.boxes.clear();
        auto window = MakeShownWindow();
        dialogs.answers = {uishared::BoxButton::No};
        window->findChild<QAction*>(action)->trigger();
        EXPECT_EQ(dialogs.boxes.size(), 1u) << action;
        EXPECT_TRUE(window->isVisible()) << action;
        EXPECT_EQ(ReadFile(store.path()), kPrepared) << action;
        EXPECT_FALSE(window->Flags().CloseWithoutAsking);
    }
}

// This command asks nothing. It deletes both older keys, keeps the program's own keys and Other,
// and leaves the window shown.
TEST_F(RegistryDeletionTest, OlderProductsKeysGoWithoutAQuestionAndTheWindowStays) {
    auto window = MakeShownWindow();
    window->ui().Action_hx98_regdel->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"Hozonix95/98/98Proレジストリ情報を削除しました。"});
    EXPECT_EQ(Text("Zanmaku\\Hozonix98\\Opt", "A"), "gone");
    EXPECT_EQ(Text("Zanmaku\\Hozonix95", "B"), "gone");
    EXPECT_EQ(Text("Zanmaku\\HX2000\\Window", "MainHeight"), "600");
    EXPECT_EQ(Text("Other", "C"), "1");
    EXPECT_TRUE(window->isVisible());

    // Without those keys: only the message.
    const std::string before = ReadFile(store.path());
    window->ui().Action_hx98_regdel->trigger();
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(ReadFile(store.path()), before);
}

// Each command must end on the store's cannot-write report, with no done message, a visible
// window, CloseWithoutAsking off and an unchanged file.
TEST_F(RegistryDeletionTest, AStoreThatCannotBeWrittenShowsItsErrorAndTheWindowStays) {
    for (const char* action :
         {"Action_gamensize_del", "Action_hx2000_regdel", "Action_hx98_regdel"}) {
        dialogs.boxes.clear();
        auto window = MakeShownWindow();
        // Root is not stopped by a read-only folder; a folder in the way of the new store is.
        MakeDirs(reporting.path() + ".new");
        ASSERT_EQ(chmod(reporting.folder().c_str(), 0500), 0);
        dialogs.answers = {uishared::BoxButton::Yes};
        window->findChild<QAction*>(action)->trigger();
        // The permissions and the blocking folder are put back before any assertion, so a failing
        // ASSERT does not leave the folder locked for the next round.
        ASSERT_EQ(chmod(reporting.folder().c_str(), 0700), 0);
        std::filesystem::remove(reporting.path() + ".new");
        const QStringList texts = dialogs.texts();
        ASSERT_FALSE(texts.isEmpty()) << action;
        EXPECT_TRUE(texts.last().contains("を書き込めません")) << texts.last().toStdString();
        EXPECT_FALSE(texts.join("").contains("削除しました")) << action;
        EXPECT_TRUE(window->isVisible()) << action;
        EXPECT_FALSE(window->Flags().CloseWithoutAsking) << action;
        EXPECT_EQ(ReadFile(store.path()), kPrepared) << action;
    }
}

}  // namespace
}  // namespace hx::test
