#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/OutsideServices.h"

// The records through which the windows, the run and the engine hand over one item's settings,
// the destination's login and the lines of the notice mail.
namespace hx::engine {

// The item being edited or run.
struct TFileItem {
    std::string path;  // a file, or a folder ending in "/"
    bool logIn = false;
    bool logOff = false;
    std::string userName;
    std::string password;
    // 0 none, 1 add source, 2 edit source, 3 add destination, 4 edit destination
    std::int32_t editorState = 0;
};

// The destination's network login; flags as "True"/"False" as the pattern file keeps them.
struct TLogonItem {
    std::string logIn = "False";
    std::string logOff = "False";
    std::string userName;
    std::string password;
};

// The encryption settings of an item.
struct TCryptItem {
    bool on = false;
    std::int32_t mode = 1;  // 1 encrypt, anything else decrypt
    std::string key;        // the primary key while edited, the derived cipher key in a run
    // The stored primary key did not open under this user's key file: `key` is empty for want
    // of it, not because there is none.
    bool keyUnreadable = false;
};

// Lines gathered during a run for the notice mail.
struct TMailMsg {
    std::string computer, user, pattern, start, end, updated, failed, freeSpace;
    long double freeBytes = 0;  // free bytes at the previous display; 0 after each mail
    std::string difference;
};

struct BaseRecords {
    TFileItem FileItem;
    TLogonItem LogonItem;
    TCryptItem CryptItem;
    TMailMsg MailMsg;
};

// Before each item: FileItem and CryptItem back to their empty state (encryption mode 1).
// The destination login and the mail lines are kept.
void ResetItemRecords(BaseRecords& records);

// Logs into the share of `path` with FileItem's user and password when FileItem asks for a
// login; otherwise nothing to do.
int LoginNetworkShare(const TFileItem& item, const std::string& path,
                      platform::ShareLogin& login = platform::SystemShareLogin());

// The UTC time of a local date-time, with the zone's real offset at that moment (daylight
// saving included).
std::tm LocalToUtc(const std::tm& local);

}  // namespace hx::engine
