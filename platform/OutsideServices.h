#pragma once

#include <string>

#include "platform/Result.h"

// The services an outside library gave the programs on their first platform: share login,
// leaving the session, and packing log files for mail.
namespace hx::platform {

// Results of a share login, as the callers act on them.
enum ShareLoginResult { kShareConnected = 0, kShareNothingToDo = 1, kShareLoginFailed = 2 };

class ShareLogin {
public:
    virtual ~ShareLogin() = default;
    // Connects `share` with the user and password. Passwords never reach a command line.
    virtual int Login(const std::string& share, const std::string& user,
                      const std::string& password) = 0;
    virtual void Logoff(const std::string& share) = 0;
};

// Shares are used through their mount points here: a local path needs no login, and a
// "//host/share" path cannot be connected until a share backend exists.
ShareLogin& SystemShareLogin();

enum class SessionEnd { PowerOff = 1, ShutDown = 2, LogOff = 3 };

class SessionActions {
public:
    virtual ~SessionActions() = default;
    // Asks the session manager to end the session or the machine. Empty when the request was
    // accepted, else why not, for a result line; the caller goes on with its next step.
    [[nodiscard]] virtual std::string End(SessionEnd how) = 0;
    // Empty when such a request can be made here at all (a session manager, and for a log-off
    // a session to end), else why not, for a result line; nothing is asked of the user then.
    [[nodiscard]] virtual std::string CannotEnd(SessionEnd how) const = 0;
};

// Through systemd-logind on the system bus.
SessionActions& SystemSessionActions();

}  // namespace hx::platform
