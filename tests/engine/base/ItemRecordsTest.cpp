/*
 * Tests three things: ResetItemRecords on a BaseRecords; LoginNetworkShare, both with a recording
 * ShareLogin passed in and with the default one; and LocalToUtc under several TZ rules. The two
 * share tests differ only in whether a login object is handed over: with one, the item's own flag
 * decides whether it is called; without one, the path's form decides the result.
 */
#include "engine/base/ItemRecords.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

namespace hx::engine {
namespace {

// Stands in for the share login, keeping each Login call as "share|user|password" and answering
// with `result`, which defaults to a successful connection. Logoff does nothing, so only logins
// show up in `calls`.
class RecordingShareLogin : public platform::ShareLogin {
public:
    std::vector<std::string> calls;
    int result = platform::kShareConnected;
    int Login(const std::string& share, const std::string& user,
              const std::string& password) override {
        calls.push_back(share + "|" + user + "|" + password);
        return result;
    }
    void Logoff(const std::string&) override {}
};

// The brace order of FileItem, as the checks below read it, is path, logIn, logOff, userName,
// password, editorState. The reset clears those fields and the crypt item, but sets the crypt mode
// to 1 rather than 0. It leaves LogonItem and MailMsg as they were.
TEST(ItemRecords, ResetClearsTheItemAndLeavesEncryptionModeOne) {
    BaseRecords records;
    records.FileItem = {"/src/", true, true, "u", "p", 2};
    records.CryptItem = {true, 2, "KEY"};
    records.LogonItem.userName = "dest-user";
    records.MailMsg.start = "start line";

    ResetItemRecords(records);

    EXPECT_EQ(records.FileItem.path, "");
    EXPECT_FALSE(records.FileItem.logIn || records.FileItem.logOff);
    EXPECT_EQ(records.FileItem.userName + records.FileItem.password, "");
    EXPECT_EQ(records.FileItem.editorState, 0);
    EXPECT_FALSE(records.CryptItem.on);
    EXPECT_EQ(records.CryptItem.mode, 1);
    EXPECT_EQ(records.CryptItem.key, "");
    EXPECT_EQ(records.LogonItem.userName, "dest-user");
    EXPECT_EQ(records.MailMsg.start, "start line");
}

// The item's logIn flag alone decides whether Login is called. While it is false, the result is
// kShareNothingToDo and nothing is recorded. Once it is true, the path, user and password are
// passed through unchanged, joined here by "|".
TEST(ItemRecords, ShareLoginOnlyWhenTheItemAsksForIt) {
    RecordingShareLogin login;
    TFileItem item{"//host/share/", false, false, "user", "secret", 0};
    EXPECT_EQ(LoginNetworkShare(item, item.path, login), platform::kShareNothingToDo);
    EXPECT_TRUE(login.calls.empty());

    item.logIn = true;
    EXPECT_EQ(LoginNetworkShare(item, item.path, login), platform::kShareConnected);
    EXPECT_EQ(login.calls, std::vector<std::string>{"//host/share/|user|secret"});
}

// With no login object passed, a plain mount path needs nothing. A "//host/share/" path reports a
// failed login even though logIn is set.
TEST(ItemRecords, SystemShareLoginKnowsNoNetworkShares) {
    TFileItem item{"", true, false, "user", "secret", 0};
    EXPECT_EQ(LoginNetworkShare(item, "/mnt/share/"), platform::kShareNothingToDo);
    EXPECT_EQ(LoginNetworkShare(item, "//host/share/"), platform::kShareLoginFailed);
}

// Each case sets a local time in 2008 and checks the UTC day and hour. For example, under EST5EDT,
// July 15 at 22:00 is in daylight time, four hours behind UTC, so the result is July 16 at 02:00.
TEST(ItemRecords, LocalToUtcUsesTheRealOffsetIncludingDaylightSaving) {
    struct Case {
        const char* zone;
        int month, day, hour;
        int utcDay, utcHour;
    };
    const Case cases[] = {
        {"JST-9", 4, 1, 9, 1, 0},                           // nine hours ahead
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1, 15, 12, 15, 11},  // winter: one hour
        {"CET-1CEST,M3.5.0,M10.5.0/3", 7, 15, 12, 15, 10},  // summer: two hours
        {"EST5EDT,M3.2.0,M11.1.0", 7, 15, 22, 16, 2},       // behind UTC, into the next day
    };
    // TZ is saved here and put back (or unset) after the loop, so later tests see the zone they
    // started with. tzset runs after each change so the C library picks up the new rule.
    const char* old = getenv("TZ");
    std::string saved = old ? old : "";
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        std::tm local{};
        local.tm_year = 2008 - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        std::tm utc = LocalToUtc(local);
        EXPECT_EQ(utc.tm_mday, c.utcDay) << c.zone;
        EXPECT_EQ(utc.tm_hour, c.utcHour) << c.zone;
    }
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace hx::engine
