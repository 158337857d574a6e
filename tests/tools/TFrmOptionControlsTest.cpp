// The options dialog's controls: enable rules, key filters, colours and fonts, the key field
// and help.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "common/settings/SettingsStore.h"
#include "tests/tools/OptionDialogFixture.h"
#include "tools/option/PreviewStyle.h"
#include "tools/option/UpDownArrows.h"
#include "uishared/look/FontStyleText.h"
#include "uishared/look/StoredColour.h"

namespace hx {
namespace {

using test::OptionDialogFixture;
using uishared::BoxButton;
using uishared::BoxIcon;

// Drives an opened options dialog through the fixture's Open, Set, Button, Edit and Control
// helpers and checks how its controls react. The areas covered are enable rules, the opening
// state, key filters, up-down arrows, colours and fonts, the derived key, help and file choosers.
// Values that matter for the opening state are put in the store with Set before Open, because the
// dialog reads them only while opening. Side effects are read back from the fixture's host, which
// records beeps, message boxes, help contexts and file requests. Canned colour, font and file
// answers are queued on the host before the click that uses them, and they are used in queue
// order.
struct TFrmOptionControlsTest : OptionDialogFixture {};

// Each case pairs a check box with the controls it governs. With inverted set, a checked box
// disables them instead: CheckBox2 on must leave CBox_security disabled, since on != inverted is
// then false.
TEST_F(TFrmOptionControlsTest, EachTriggerEnablesItsControls) {
    struct Case {
        const char* trigger;
        std::vector<const char*> controls;
        bool inverted = false;
    };
    const Case cases[] = {
        {"CheckBox10",
         {"EdtH", "EdtM", "UpDown2", "UpDown3", "Label_H", "Label_M", "RButton_day", "RButton_week",
          "RBTNow2", "RBTProNow2"}},
        {"CheckBox4", {"RBCnow", "RBCproNow"}},
        {"CheckBox2", {"CBox_security"}, true},
        {"CheckBox13", {"EdtPatFile", "SpbPatOpen"}},
        {"CheckBox8", {"CheckBox23"}},
        {"CheckBox7", {"Bevel1", "EdtSoundFile", "SpbOpen", "SpbPlay"}},
        {"CheckBox11",
         {"EdtLog", "Edit_log_dir", "ledit_errlog", "Spb_log_dir", "Label6", "Label16",
          "EdtLogLabel"}},
        {"CBox21", {"Edit_log_size", "Label12", "CBox39"}},
        {"CBox_Tray_BalloonHint", {"CBox_Tray_BalloonHint_Error"}},
        {"CBox16", {"CBox23"}},
        {"CBox33", {"CboBox_buff"}},
        {"Cbox_proxy",
         {"LEdit_address", "LEdit_port", "LEdit_proxy_user", "LEdit_proxy_pass",
          "LEdit_portLabel"}},
        {"CBox_cryptkey",
         {"Label_cryptpass", "Medit_crypt_key", "Label_cryptkey", "Edit_enc_firstkey", "Label15"}},
        {"CBox34",
         {"CBox35", "CBox36", "CBox37", "CBox38", "LEdit_smtp_server", "LEdit_smtp_port",
          "RB_all_send", "RB_err_send", "LEdit_from_address", "LEdit_to_address",
          "LEdit_mail_subject"}},
    };
    // One dialog serves every case. Each case ends with its trigger unchecked, so the next case
    // starts from that state.
    auto dialog = Open();
    for (const Case& c : cases) {
        QAbstractButton& trigger = Button(*dialog, c.trigger);
        for (bool on : {true, false}) {
            // setChecked emits a signal only when the state changes. For a box that opens already
            // checked, only the false step proves the wiring.
            trigger.setChecked(on);
            for (const char* name : c.controls)
                EXPECT_EQ(Control(*dialog, name).isEnabled(), on != c.inverted)
                    << c.trigger << (on ? " on: " : " off: ") << name;
        }
    }
}

TEST_F(TFrmOptionControlsTest, LoadedValuesDecideTheOpeningState) {
    // Boot on is expected to disable CBox_security while the stored security value still keeps it
    // checked.
    Set("Boot", "1");
    Set("security", "1");
    // AccTime on opens CheckBox10 checked, so the time controls under it open live.
    Set("AccTime", "1");
    Set("EDays", "0");  // neither every day nor weekly: the weekdays open enabled
    auto dialog = Open();
    EXPECT_FALSE(Button(*dialog, "CBox_security").isEnabled());
    EXPECT_TRUE(Button(*dialog, "CBox_security").isChecked());
    EXPECT_TRUE(Button(*dialog, "CBox26").isEnabled());
    // Sound is never set, so its default off leaves the sound file field disabled.
    EXPECT_FALSE(Edit(*dialog, "EdtSoundFile").isEnabled());
    // A click on the box decides by the weekly choice instead.
    Button(*dialog, "CheckBox10").setChecked(false);
    // Turning the box off and on again reruns its handler. With no weekly choice stored, CBox26
    // now ends disabled, although it opened enabled.
    Button(*dialog, "CheckBox10").setChecked(true);
    EXPECT_FALSE(Button(*dialog, "CBox26").isEnabled());
    // The day and week radio buttons also drive the weekday boxes, each time the choice changes.
    Button(*dialog, "RButton_week").setChecked(true);
    EXPECT_TRUE(Button(*dialog, "CBox32").isEnabled());
    Button(*dialog, "RButton_day").setChecked(true);
    EXPECT_FALSE(Button(*dialog, "CBox32").isEnabled());
}

// The stored smtp_login and attach_on values check the inner boxes, while CBox34 opens off. Each
// nested control is expected to be enabled only when CBox34 and its own inner box are both on.
TEST_F(TFrmOptionControlsTest, MailLoginAndAttachmentChoicesNeedTheMailBoxToo) {
    Set("smtp_login", "1", common::kSmtpKey);
    Set("attach_on", "1", common::kSmtpKey);
    auto dialog = Open();
    const char* nested[] = {"LEdit_smtp_loginname", "LEdit_smtp_loginpass", "RB_Alllog",
                            "RB_Errlog"};
    for (const char* name : nested)
        EXPECT_FALSE(Control(*dialog, name).isEnabled()) << name;
    Button(*dialog, "CBox34").setChecked(true);
    for (const char* name : nested)
        EXPECT_TRUE(Control(*dialog, name).isEnabled()) << name;
    // Unchecking CBox36 disables the login password but leaves RB_Alllog enabled, so each inner
    // box governs only its own group.
    Button(*dialog, "CBox36").setChecked(false);
    EXPECT_FALSE(Control(*dialog, "LEdit_smtp_loginpass").isEnabled());
    EXPECT_TRUE(Control(*dialog, "RB_Alllog").isEnabled());
    Button(*dialog, "CBox37").setChecked(false);
    EXPECT_FALSE(Control(*dialog, "RB_Errlog").isEnabled());
}

TEST_F(TFrmOptionControlsTest, KeyFiltersBeepAndSaySoButKeepTheCharacter) {
    struct Case {
        const char* field;
        const char* message;
        BoxIcon icon;
    };
    const Case cases[] = {
        {"edtTime", "設定時間が正しくありません!(例)1～999", BoxIcon::None},
        {"EdtH", "数字を入力してください。（例）0～23", BoxIcon::None},
        {"EdtM", "数字を入力してください。（例）0～59", BoxIcon::None},
        {"Edit_log_size", "ログファイルサイズに数字以外が入力されています。", BoxIcon::Error},
        {"LEdit_port", "ポートの設定に数字以外が入力されています。", BoxIcon::Error},
    };
    auto dialog = Open();
    // Disabled line edits do not take the simulated keys, so the boxes that enable the hour,
    // minute, log size and port fields are checked first.
    for (const char* trigger : {"CheckBox10", "CBox21", "Cbox_proxy"})
        Button(*dialog, trigger).setChecked(true);
    for (const Case& c : cases) {
        QLineEdit& field = Edit(*dialog, c.field);
        field.clear();
        // The recorders are reset for each field, so the counts below belong to that field alone.
        host.dialogs.boxes.clear();
        host.beeps = 0;
        // Typing "1." and then Backspace leaves "1" and must raise no box, so digits, the dot and
        // Backspace pass silently. The following "a" is kept, which gives "1a", with exactly one
        // beep and one box.
        QTest::keyClicks(&field, "1.");
        QTest::keyClick(&field, Qt::Key_Backspace);
        EXPECT_TRUE(host.dialogs.boxes.empty()) << c.field;
        QTest::keyClicks(&field, "a");
        EXPECT_EQ(field.text(), "1a") << c.field;
        EXPECT_EQ(host.beeps, 1) << c.field;
        ASSERT_EQ(host.dialogs.boxes.size(), 1u) << c.field;
        const uishared::BoxRequest& box = host.dialogs.boxes.front();
        EXPECT_EQ(box.text, QString::fromUtf8(c.message));
        EXPECT_EQ(box.icon, c.icon);
        // Only the error boxes are checked further: they must offer just Yes and sit at the
        // dialog's QuestionPosition.
        if (c.icon == BoxIcon::Error) {
            EXPECT_EQ(box.buttons, std::vector<BoxButton>{BoxButton::Yes});
            EXPECT_EQ(box.position, uishared::QuestionPosition(*dialog));
        }
    }
    host.dialogs.boxes.clear();
    QTest::keyClicks(&Edit(*dialog, "LEdit_smtp_port"), "x");
    EXPECT_TRUE(host.dialogs.boxes.empty());
}

TEST_F(TFrmOptionControlsTest, ArrowsWrapAtTheEndsOfTheirRange) {
    Set("RegH", "23");
    auto dialog = Open();
    auto& hour = Control<tools::UpDownArrows>(*dialog, "UpDown2");
    // UpDown2 steps EdtH over 0..23. One step up from 23 gives 0, and one step down from 0 gives
    // 23 again.
    hour.Step(1);
    EXPECT_EQ(Edit(*dialog, "EdtH").text(), "0");
    hour.Step(-1);
    EXPECT_EQ(Edit(*dialog, "EdtH").text(), "23");
    Edit(*dialog, "edtTime").setText("9999");
    // A value past the top of edtTime's range wraps to the bottom on a step up, so 9999 becomes 1.
    Control<tools::UpDownArrows>(*dialog, "UpDown1").Step(1);
    EXPECT_EQ(Edit(*dialog, "edtTime").text(), "1");
}

TEST_F(TFrmOptionControlsTest, ChosenColoursAndFontsAreStoredAsTheStoreKeepsThem) {
    {
        auto dialog = Open();
        // The colour answer is queued before the click, because the chooser that Button2 opens
        // takes it from the front of the queue.
        host.dialogs.colourAnswers.push_back(Qt::red);
        Button(*dialog, "Button2").click();
        QFont font(QStringLiteral("Noto Sans"), 14);
        font.setBold(true);
        font.setUnderline(true);
        host.dialogs.fontAnswers.push_back({font, Qt::blue});
        Button(*dialog, "Button4").click();
        // A confirmed chooser with the colour as shown keeps the desktop's colour.
        QLabel& listPreview = Control<QLabel>(*dialog, "lb_sample2");
        host.dialogs.colourAnswers.push_back(uishared::look::ColourFromStored(
            0xFF000005, QApplication::palette(&listPreview), QPalette::Base));
        Button(*dialog, "Button5").click();
        dialog->BitBtn1Click();
    }
    // Colours are stored as 0x00BBGGRR: Qt::red becomes 0x000000FF and Qt::blue becomes
    // 0x00FF0000.
    const common::DirectKey logWin = store.OpenKey(common::kLogWinKey);
    EXPECT_EQ(logWin.ReadInteger("logBackColor").value(), 0x000000FF);
    // The cast lets a stored value with its top byte set compare as an unsigned 32-bit number.
    EXPECT_EQ(static_cast<std::uint32_t>(logWin.ReadInteger("lstBackColor").value()), 0xFF000005u);
    EXPECT_EQ(logWin.ReadInteger("lstFontColor").value(), 0x00FF0000);
    EXPECT_EQ(logWin.ReadInteger("lstFontSize").value(), 14);
    EXPECT_EQ(logWin.ReadText("lstFontName").value(), "Noto Sans");
    EXPECT_EQ(logWin.ReadText("lstFontStyle").value(), "[]");

    // A second dialog opens on the values just confirmed, to check the font style text and the
    // reset buttons.
    auto dialog = Open();
    host.dialogs.fontAnswers.push_back(
        {QFont(QStringLiteral("Noto Sans"), 10, QFont::Bold, true), Qt::black});
    Button(*dialog, "Button1").click();
    // Bold together with italic is written as the range [fsBold..fsItalic], not as two listed
    // flags.
    EXPECT_EQ(uishared::look::FontStyleText(dialog->LogStyle().fontStyle), "[fsBold..fsItalic]");
    // Together, Button3 and Button6 are expected to bring both previews back to
    // DefaultPreviewStyle for kPane and kLists.
    Button(*dialog, "Button3").click();
    Button(*dialog, "Button6").click();
    EXPECT_EQ(dialog->LogStyle(), tools::option::DefaultPreviewStyle(common::panestyle::kPane));
    EXPECT_EQ(dialog->ListStyle(), tools::option::DefaultPreviewStyle(common::panestyle::kLists));
}

TEST_F(TFrmOptionControlsTest, ThePasswordGivesTheKeyAndIsNeverStored) {
    auto dialog = Open();
    // Typing the password fills Edit_enc_firstkey at once with a 32-hex-digit key. The expected
    // text is fixed, so any change to the derivation fails here.
    Edit(*dialog, "Medit_crypt_key").setText(QStringLiteral("パスワード"));
    EXPECT_EQ(Edit(*dialog, "Edit_enc_firstkey").text(), "3120E4D4A15A151CD4DDFA5313EBD9F8");
    dialog->BitBtn1Click();
    EXPECT_EQ(Setting("enc_firstkey"), "3120E4D4A15A151CD4DDFA5313EBD9F8");
    // A fresh opening shows an empty password field: only the derived key reaches the store.
    EXPECT_TRUE(Edit(*Open(), "Medit_crypt_key").text().isEmpty());
}

TEST_F(TFrmOptionControlsTest, HelpOpensTheShownPagesContext) {
    auto dialog = Open();
    auto& pages = Control<QTabWidget>(*dialog, "PageControl1");
    // Tab 6 is hidden, and three Help clicks record only two contexts, in click order.
    for (int page : {0, 12, 6}) {
        pages.setCurrentIndex(page);
        dialog->SpbHelpClick();
    }
    EXPECT_EQ(host.help.contexts, (std::vector<int>{10063, 10061}));
    EXPECT_FALSE(pages.isTabVisible(6));
}

TEST_F(TFrmOptionControlsTest, EveryTabCaptionIsShownWholeAndInView) {
    auto dialog = Open();
    // show() lays the dialog out. Without it, tabRect and the bar's rect would not hold real
    // geometry.
    dialog->show();
    const QTabBar& bar = *Control<QTabWidget>(*dialog, "PageControl1").tabBar();
    const QFontMetrics metrics(bar.font());
    int shown = 0;
    for (int tab = 0; tab < bar.count(); ++tab) {
        if (!bar.isTabVisible(tab)) continue;
        ++shown;
        const QRect place = bar.tabRect(tab);
        const QString caption = bar.tabText(tab);
        EXPECT_TRUE(bar.rect().contains(place)) << caption.toStdString();
        // A tab wider than the caption's advance plus the icon width holds the whole caption
        // without eliding it.
        EXPECT_GT(place.width(), metrics.horizontalAdvance(caption) + bar.iconSize().width())
            << caption.toStdString();
    }
    // Twelve tabs must be visible; the hidden ones are skipped above and not counted.
    EXPECT_EQ(shown, 12);
}

TEST_F(TFrmOptionControlsTest, ChoosersFillTheirFieldsWithTheFirstChosenFile) {
    auto dialog = Open();
    // The answers are used in click order. The first gives two files, of which only the first is
    // used; the empty second answer stands for a cancelled chooser; the third gives the pattern
    // file.
    host.dialogs.openFileAnswers = {{"/s/a.wav", "/s/b.wav"}, {}, {"/p/Daily.hxp"}};
    // CheckBox7 enables SpbOpen. A click on a disabled button does nothing and would shift every
    // later answer.
    Button(*dialog, "CheckBox7").setChecked(true);
    Button(*dialog, "SpbOpen").click();
    Button(*dialog, "SpdEdit").click();  // cancelled
    Button(*dialog, "SpbPatOpen").click();
    EXPECT_EQ(Edit(*dialog, "EdtSoundFile").text(), "/s/a.wav");
    // The cancelled chooser leaves the editor field at its default.
    EXPECT_EQ(Edit(*dialog, "EdtEditer").text(), "xdg-open");
    EXPECT_EQ(Edit(*dialog, "EdtPatFile").text(), "/p/Daily.hxp");
    ASSERT_EQ(host.dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(host.dialogs.fileRequests[0].filter, "サウンドファイル (*.wav)");
    EXPECT_EQ(host.dialogs.fileRequests[1].filter, "すべてのファイル (*)");
    QString played;
    // playSound is replaced by a lambda that records the file it is given instead of playing it.
    dialog->playSound = [&played](const QString& file) {
        played = file;
        return true;
    };
    Button(*dialog, "SpbPlay").click();
    EXPECT_EQ(played, "/s/a.wav");
}

}  // namespace
}  // namespace hx
