/*
 * Checks settings groups written and read through their typed names in the schedule and mail
 * namespaces. Changes are gathered in a SettingsChanges chain and applied to the fixture's store
 * in one call. One test then compares the store's exact bytes, and the others read the values back
 * through the typed readers. The mail tests also check the defaults a missing value gives and that
 * the login password does not appear in the stored bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/settings/MailSettings.h"
#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"
#include "tests/common/settings/StoreFixture.h"

namespace hx::common {

namespace {

std::string Crlf(std::initializer_list<std::string> lines) {
    std::string text;
    // Each line, the last included, ends with CR LF, so a final empty string adds a trailing blank
    // line.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace

using GroupSettingsTest = StoreFixture;

// Every value of the schedule group written through its typed names lands under the spelling
// the store has always had, the writer's own where it differs from the readers'.
TEST_F(GroupSettingsTest, ScheduleGroupIsStoredByteForByte) {
    using namespace schedule;
    SettingsChanges changes;
    changes.WriteText(kTimeCnt, "30")
        .WriteBool(kRBTnow, false)
        .WriteBool(kRBTproNow, true)
        .WriteBool(kAccTime, true)
        .WriteText(kRegH, "21")
        .WriteText(kRegM, "05")
        .WriteBool(kEDays, false)
        .WriteBool(kWeek, true);
    // Only even indexes are set, so Mon, Wed, Fri and Sun are on and the others off.
    for (std::size_t i = 0; i < kWeekdays.size(); ++i)
        changes.WriteBool(kWeekdays[i], i % 2 == 0);
    changes.WriteBool(kRBTnow2, false).WriteBool(kRBTProNow2, true);
    // The file keeps the values in the order they were added to the chain.
    ASSERT_TRUE(store().Apply(changes).ok());

    // Flags are stored as the text 0 or 1, not as dword values.
    EXPECT_EQ(StoreBytes(), Crlf({"REGEDIT4",
                                  "",
                                  "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]",
                                  R"("TimeCnt"="30")",
                                  R"("RBTnow"="0")",
                                  R"("RBTproNow"="1")",
                                  R"("AccTime"="1")",
                                  R"("RegH"="21")",
                                  R"("RegM"="05")",
                                  R"("EDays"="0")",
                                  R"("week"="1")",
                                  R"("Mon"="1")",
                                  R"("Tue"="0")",
                                  R"("Wed"="1")",
                                  R"("Thu"="0")",
                                  R"("Fri"="1")",
                                  R"("Sat"="0")",
                                  R"("Sun"="1")",
                                  R"("RBTNow2"="0")",
                                  R"("RBTproNow2"="1")",
                                  ""}));

    // A text value read as an integer is parsed, and ReadText keeps the leading zero of 05.
    EXPECT_EQ(store().ReadInteger(kTimeCnt, 10), 30);
    EXPECT_EQ(store().ReadText(kRegM, "0"), "05");
    // Each read falls back to the opposite of the value written, so a default alone cannot pass.
    EXPECT_TRUE(store().ReadBool(kRBTProNow2, false));
    EXPECT_FALSE(store().ReadBool(kRBTnow2, true));
    // The seventh weekday, at index 6, was written on.
    EXPECT_TRUE(store().ReadBool(kWeekdays[6], false));
}

// The notice mail reads a missing value as off or blank, whatever the options dialog shows.
TEST_F(GroupSettingsTest, MailReaderDefaultsAreOffAndBlank) {
    const mail::MailSettings s = mail::ReadMailSettings(store());
    EXPECT_EQ(mail::kAlllog.number, 1);  // the dialog shows "every log" chosen
    EXPECT_FALSE(s.alllog);
    EXPECT_FALSE(s.smtp_ssl || s.smtp_login || s.err_send || s.attach_on || s.attach_comp);
    // Joining four texts into one empty string checks that each of them is empty.
    EXPECT_EQ(s.subject + s.smtp_port + s.fromaddress + s.smtp_loginpass.plain(), "");
}

TEST_F(GroupSettingsTest, MailGroupRoundTrips) {
    using namespace mail;
    SettingsChanges changes;
    changes.WriteBool(kSmtpSsl, true)
        .WriteBool(kSmtpLogin, true)
        .WriteBool(kErrSend, true)
        .WriteBool(kAttachOn, true)
        .WriteBool(kAttachComp, true)
        .WriteBool(kAlllog, true)
        .WriteText(kFromaddress, "from@example.jp")
        .WriteText(kToaddress, "to@example.jp")
        .WriteText(kSubject, "完了")
        .WriteText(kSmtpServer, "mail.example.jp")
        .WriteText(kSmtpPort, "587")
        .WriteText(kSmtpLoginname, "yamada")
        .WriteText(kSmtpLoginpass, "秘密");
    // All six flags are written on and every text is filled, so a reader that mixes up two names
    // fails.
    ASSERT_TRUE(store().Apply(changes).ok());

    const MailSettings s = ReadMailSettings(store());
    EXPECT_TRUE(s.smtp_ssl && s.smtp_login && s.err_send && s.attach_on && s.attach_comp &&
                s.alllog);
    EXPECT_EQ(s.fromaddress, "from@example.jp");
    EXPECT_EQ(s.toaddress, "to@example.jp");
    EXPECT_EQ(s.subject, "完了");
    EXPECT_EQ(s.smtp_server, "mail.example.jp");
    EXPECT_EQ(s.smtp_port, "587");
    EXPECT_EQ(s.smtp_loginname, "yamada");
    // After reading, the password compares equal to its plain text.
    EXPECT_EQ(s.smtp_loginpass, "秘密");
    // The password is kept sealed.
    EXPECT_EQ(StoreBytes().find("秘密"), std::string::npos);
}

}  // namespace hx::common
