// The options dialog between the store and its controls: loading, OK and Cancel.
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "common/settings/SettingsChanges.h"
#include "tests/tools/OptionDialogFixture.h"
#include "tools/option/PreviewStyle.h"

namespace hx {
namespace {

using common::kLogWinKey;
using common::kSmtpKey;
using test::OptionDialogFixture;

// Checks the round trip between the settings store and the options dialog. Values set in the store
// before Open decide what the controls show; OK (BitBtn1Click) writes them back, and Cancel
// (BitBtn2Click) writes nothing. Results are read through Setting, which yields "<missing>" for a
// value never written, through the store's direct key for log window colours and fonts, and
// through the list files in the fixture folder. Several tests pin that text is stored exactly as
// typed even when it is not a number, and that the next opening then falls back to the default.
struct TFrmOptionTest : OptionDialogFixture {};

TEST_F(TFrmOptionTest, FirstOkOnAnEmptyStoreStoresEveryValueWithItsDefault) {
    // The fixture starts from an empty store, so one OK must write every value with its default.
    OpenAndConfirm();
    // Folder defaults follow the fixture's temporary folder; logdir keeps the trailing slash.
    const std::string folder = dir.path() + "/";
    const std::pair<const char*, std::string> texts[] = {
        {"TimeCnt", "10"},
        {"RegH", "0"},
        {"RegM", "00"},
        {"Mask", "すべてのファイル (*.*)|*.*|"},
        {"WavFile", "ＷＡＶファイルのフルパスを入力"},
        {"LogFile", "HX2000"},
        {"LogEdit", "xdg-open"},
        {"PatFile", folder + "Default.hxp"},
        {"Inidir", ""},
        {"logdir", folder},
        {"logsize", "1024"},
        {"Buff_IDX", "0"},
        {"proxy_address", ""},
        {"proxy_port", "8080"},
        {"proxy_user", ""},
        {"proxy_pass", ""},
        {"enc_firstkey", ""},
        {"ErrLogFile", "HX20Err"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(Setting(name), text) << name;
    // The mail settings live under kSmtpKey, not under the main settings key.
    const std::pair<const char*, std::string> smtpTexts[] = {
        {"fromaddress", ""},
        {"toaddress", ""},
        {"subject", "［Hozonix2000］バックアップ完了通知"},
        {"smtp_server", ""},
        {"smtp_port", "25"},
        {"smtp_loginname", ""},
        {"smtp_loginpass", ""},
    };
    for (const auto& [name, text] : smtpTexts)
        EXPECT_EQ(Setting(name, kSmtpKey), text) << name;

    // Booleans: every one written, "1" for those on by default.
    const char* on[] = {"RBTnow",  "EDays",      "RBTNow2",       "RBCnow",   "AutoPat",
                        "Easylog", "BackStyle2", "Nof",           "TrayHint", "BeforeDelChk",
                        "DigChk",  "FileSizeH",  "BootAnim_ALPHA"};
    const char* off[] = {"RBTproNow",   "AccTime",
                         "week",        "Mon",
                         "Tue",         "Wed",
                         "Thu",         "Fri",
                         "Sat",         "Sun",
                         "RBTproNow2",  "Boot",
                         "AutoBackup",  "BootBackup",
                         "RBCproNow",   "security",
                         "Bootpatfile", "lastpattern",
                         "PgEnd",       "WinLogoff",
                         "WinEnd",      "HardOff",
                         "Sound",       "logflg",
                         "logsizeflg",  "logsize_autochg",
                         "BackStyle1",  "BackStyle3",
                         "BackStyle4",  "BackStyle5",
                         "Anim",        "TrayHintError",
                         "Succession",  "NewPatOpt",
                         "BootAnim",    "AppMax",
                         "Patsavechk",  "Buff_flg",
                         "Proxy",       "cryptkey"};
    for (const char* name : on)
        EXPECT_EQ(Setting(name), "1") << name;
    for (const char* name : off)
        EXPECT_EQ(Setting(name), "0") << name;
    // Mail booleans are written under kSmtpKey as well; only all_send and alllog default to on.
    for (const char* name :
         {"send_mail", "err_send", "attach_on", "errlog", "attach_comp", "smtp_ssl", "smtp_login"})
        EXPECT_EQ(Setting(name, kSmtpKey), "0") << name;
    for (const char* name : {"all_send", "alllog"})
        EXPECT_EQ(Setting(name, kSmtpKey), "1") << name;

    // Colours and font sizes are stored as direct integers under kLogWinKey. Those with the top
    // byte set are compared as unsigned.
    const common::DirectKey logWin = store.OpenKey(kLogWinKey);
    const std::pair<const char*, std::uint32_t> dwords[] = {
        {"logBackColor", 0xFF00000F}, {"logFontColor", 0xFF000008}, {"logFontSize", 9},
        {"lstBackColor", 0xFF000005}, {"lstFontColor", 0xFF000008}, {"lstFontSize", 9},
    };
    for (const auto& [name, value] : dwords)
        EXPECT_EQ(static_cast<std::uint32_t>(logWin.ReadInteger(name).value()), value) << name;
    for (const char* name : {"logFontName", "lstFontName"})
        EXPECT_EQ(logWin.ReadText(name).value(), "ＭＳ Ｐゴシック") << name;
    for (const char* name : {"logFontStyle", "lstFontStyle"})
        EXPECT_EQ(logWin.ReadText(name).value(), "[]") << name;

    // From an empty store, OK also writes both list files, each holding only its CRLF-ended header
    // line.
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"), "Hozonix2000 Pratice Succession File\r\n");
    EXPECT_EQ(test::ReadFile(dir / "hxboot.pat"), "Hozonix2000 Boot File\r\n");
    // optionsChanged tells the host that OK ran to the end.
    EXPECT_TRUE(host.optionsChanged);
}

// Any text that is not wholly a number opens with the default. This includes the empty RegM, and
// "1a" is not read as 1.
TEST_F(TFrmOptionTest, NumberFieldsHoldingNoNumberOpenWithTheirDefaults) {
    Set("TimeCnt", "1a");
    Set("RegH", "x7");
    Set("RegM", "");
    Set("Buff_IDX", "two");
    auto dialog = Open();
    EXPECT_EQ(Edit(*dialog, "edtTime").text(), "10");
    EXPECT_EQ(Edit(*dialog, "EdtH").text(), "0");
    EXPECT_EQ(Edit(*dialog, "EdtM").text(), "0");
    EXPECT_EQ(Control<QComboBox>(*dialog, "CboBox_buff").currentIndex(), 0);
}

TEST_F(TFrmOptionTest, ATypedLetterIsStoredAndTheNextOpeningShowsTheDefault) {
    {
        auto dialog = Open();
        // The letter is not rejected on the way out, so the store keeps "1a" as typed.
        Edit(*dialog, "edtTime").setText("1a");
        dialog->BitBtn1Click();
    }
    EXPECT_EQ(Setting("TimeCnt"), "1a");
    // The stored "1a" opens as the default 10, the same way as in the previous test.
    EXPECT_EQ(Edit(*Open(), "edtTime").text(), "10");
}

TEST_F(TFrmOptionTest, TheClockIsStoredAsTheTimerComparesIt) {
    struct Case {
        const char *hour, *minute, *storedHour, *storedMinute;
    };
    const Case cases[] = {
        {"7", "7", "7", "07"},    // one-digit minute gets its zero
        {"07", "05", "7", "05"},  // a zero before the hour would never match "h:mm"
        {"23", "59", "23", "59"}, {"x", "y", "x", "0y"},  // no numbers: as typed, the minute padded
        {"24", "60", "24", "60"},                         // out of range: as typed
    };
    // Each case opens a fresh dialog and confirms it. Only the two typed fields change between
    // cases.
    for (const Case& c : cases) {
        auto dialog = Open();
        Edit(*dialog, "EdtH").setText(c.hour);
        Edit(*dialog, "EdtM").setText(c.minute);
        dialog->BitBtn1Click();
        EXPECT_EQ(Setting("RegH"), c.storedHour) << c.hour;
        EXPECT_EQ(Setting("RegM"), c.storedMinute) << c.minute;
    }
    // Reading back drops the minute's padding: a stored "07" opens as "7".
    Set("RegM", "07");
    EXPECT_EQ(Edit(*Open(), "EdtM").text(), "7");
}

TEST_F(TFrmOptionTest, RadioPairsShowTheSecondWhenBothAreOnAndNeitherWhenBothAreOff) {
    Set("RBTnow", "1");
    Set("RBTproNow", "1");
    Set("all_send", "0", kSmtpKey);
    Set("err_send", "0", kSmtpKey);
    {
        auto dialog = Open();
        // Both buttons stored on: the second one shows. Since OK writes the buttons' states, the
        // first is then stored as 0.
        EXPECT_FALSE(Button(*dialog, "RBTnow").isChecked());
        EXPECT_TRUE(Button(*dialog, "RBTproNow").isChecked());
        // Both stored off: neither shows, and all_send's default of on is not put in its place.
        EXPECT_FALSE(Button(*dialog, "RB_all_send").isChecked());
        EXPECT_FALSE(Button(*dialog, "RB_err_send").isChecked());
        dialog->BitBtn1Click();
    }
    EXPECT_EQ(Setting("RBTnow"), "0");
    EXPECT_EQ(Setting("RBTproNow"), "1");
    EXPECT_EQ(Setting("all_send", kSmtpKey), "0");
    EXPECT_EQ(Setting("err_send", kSmtpKey), "0");
}

TEST_F(TFrmOptionTest, TheTimeOfDayPairIsWrittenUnderTheDialogsSpelling) {
    Set("RBTnow2", "0");
    Set("RBTProNow2", "1");
    OpenAndConfirm();
    // The stored 1 under RBTProNow2 must come back under RBTproNow2. The ReadBool defaults are the
    // opposite of the expected values, so a missing entry fails.
    EXPECT_EQ(store.ReadBool(common::kSettingsKey, "RBTnow2", true), false);
    EXPECT_EQ(store.ReadBool(common::kSettingsKey, "RBTproNow2", false), true);
}

TEST_F(TFrmOptionTest, TheHiddenPagesValuesAndADisabledBoxAreStoredAgain) {
    for (const char* name : {"BackStyle1", "BackStyle3", "BackStyle5", "Boot", "security"})
        Set(name, "1");
    Set("BackStyle2", "0");
    // The BackStyle values and security have no visible control to change them, or sit behind a
    // disabled box (Boot on). OK still writes each one back unchanged.
    OpenAndConfirm();
    for (const char* name : {"BackStyle1", "BackStyle3", "BackStyle5", "Boot", "security"})
        EXPECT_EQ(Setting(name), "1") << name;
    EXPECT_EQ(Setting("BackStyle2"), "0");
    // BackStyle4 was never set, so its default off is written.
    EXPECT_EQ(Setting("BackStyle4"), "0");
}

TEST_F(TFrmOptionTest, ALogGroupMissingItsSizeOpensWithDefaultsAndOkCompletesIt) {
    common::SettingsChanges changes;
    // Only the list group is complete here. The log group lacks logFontSize, logFontName and
    // logFontStyle, so the dialog is expected to set aside its stored colours and show the pane
    // defaults.
    changes.WriteDirectInteger(kLogWinKey, "logBackColor", 0x00112233)
        .WriteDirectInteger(kLogWinKey, "logFontColor", 0x000000FF)
        .WriteDirectInteger(kLogWinKey, "lstBackColor", 0x00445566)
        .WriteDirectInteger(kLogWinKey, "lstFontColor", 0x00000000)
        .WriteDirectInteger(kLogWinKey, "lstFontSize", 12)
        .WriteText(kLogWinKey, "lstFontName", "Noto Sans")
        .WriteText(kLogWinKey, "lstFontStyle", "[fsBold]");
    ASSERT_TRUE(store.Apply(changes).ok());
    {
        auto dialog = Open();
        EXPECT_EQ(dialog->LogStyle(), tools::option::DefaultPreviewStyle(common::panestyle::kPane));
        EXPECT_EQ(dialog->ListStyle().backColour, 0x00445566u);
        EXPECT_EQ(dialog->ListStyle().fontSize, 12);
        EXPECT_TRUE(dialog->ListStyle().fontStyle.bold);
        dialog->BitBtn1Click();
    }
    // OK writes the whole log group from the defaults, replacing 0x00112233, while the list group
    // returns as it was loaded.
    const common::DirectKey logWin = store.OpenKey(kLogWinKey);
    EXPECT_EQ(logWin.ReadInteger("logFontSize").value(), 9);
    EXPECT_EQ(static_cast<std::uint32_t>(logWin.ReadInteger("logBackColor").value()), 0xFF00000Fu);
    EXPECT_EQ(logWin.ReadText("lstFontName").value(), "Noto Sans");
    EXPECT_EQ(logWin.ReadText("lstFontStyle").value(), "[fsBold]");
}

// Sealed under another key file: OK leaves what the dialog could not read as it is stored,
// unless a new value was typed.
TEST_F(TFrmOptionTest, ProtectedValuesThatDoNotOpenAreKeptUntilTypedAnew) {
    const struct {
        const char* control;
        const char* name;
        std::string_view key;
    } secrets[] = {
        {"LEdit_proxy_pass", "proxy_pass", common::kSettingsKey},
        {"Edit_enc_firstkey", "enc_firstkey", common::kSettingsKey},
        {"LEdit_smtp_loginpass", "smtp_loginpass", kSmtpKey},
    };
    // Returns the raw line from "name"= up to its CRLF, or an empty string. Comparing bytes proves
    // a value was left as stored rather than written again.
    auto storedLine = [this](const char* name) {
        const std::string bytes = test::ReadFile(store.path());
        const std::size_t at = bytes.find("\"" + std::string(name) + "\"=");
        return at == std::string::npos ? std::string()
                                       : bytes.substr(at, bytes.find("\r\n", at) - at);
    };
    for (const auto& secret : secrets)
        Set(secret.name, "old-secret", secret.key);
    std::vector<std::string> sealed;
    for (const auto& secret : secrets)
        sealed.push_back(storedLine(secret.name));
    // The key file is written only after the values are stored, so the dialog cannot open them.
    test::WriteFile(store.folder() + "/protect.key", std::string(32, 'k'));

    auto dialog = Open();
    for (const auto& secret : secrets) {
        // Each such field opens empty, and it carries a placeholder instead of the value.
        EXPECT_EQ(Edit(*dialog, secret.control).text(), "");
        EXPECT_FALSE(Edit(*dialog, secret.control).placeholderText().isEmpty());
    }
    Edit(*dialog, "LEdit_proxy_pass").setText("typed");
    dialog->BitBtn1Click();
    // The typed value replaces the sealed one and reads back through Setting.
    EXPECT_EQ(Setting("proxy_pass"), "typed");
    EXPECT_EQ(storedLine("enc_firstkey"), sealed[1]);
    EXPECT_EQ(storedLine("smtp_loginpass"), sealed[2]);
    // Keeping the unreadable values does not stop OK from accepting the dialog.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(TFrmOptionTest, CancelWritesNothing) {
    auto dialog = Open();
    Edit(*dialog, "EdtLog").setText("Other");
    dialog->BitBtn2Click();
    // Nothing was ever written, so Setting reports "<missing>".
    EXPECT_EQ(Setting("LogFile"), "<missing>");
    EXPECT_FALSE(host.optionsChanged);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(TFrmOptionTest, ATextTheStoreCannotHoldStopsOkBeforeTheLists) {
    // A list file with one entry; clearing LvPat below would change it if OK ever reached the
    // lists.
    const std::string list = "Hozonix2000 Pratice Succession File\r\nTrue\r\n/a.hxp\r\n";
    for (const QString& subject :
         {QStringLiteral("一行目\n二行目"), QStringLiteral("一行目\r二行目")}) {
        test::WriteFile(dir / "hx2000.pat", list);
        // Deleting the root key empties the store, so each subject starts from nothing.
        ASSERT_TRUE(store.DeleteKey("").ok());
        host.optionsChanged = false;
        auto dialog = Open();
        dialog->findChild<QTreeWidget*>("LvPat")->clear();
        Edit(*dialog, "EdtLog").setText("Daily");
        Edit(*dialog, "LEdit_mail_subject").setText(subject);
        // A line break in either form is text the store cannot hold, so OK stops at the subject.
        dialog->BitBtn1Click();
        EXPECT_EQ(Setting("LogFile"), "Daily");  // written before it
        EXPECT_EQ(Setting("subject", kSmtpKey), "<missing>");
        // The list file is unchanged even though LvPat was cleared, which proves OK stopped before
        // writing the lists.
        EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"), list);
        EXPECT_FALSE(host.optionsChanged);
        // OK still closes the dialog as accepted, but optionsChanged stays false.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

}  // namespace
}  // namespace hx
