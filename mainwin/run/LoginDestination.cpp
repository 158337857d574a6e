/*
 * Logs into a destination share when asked to and turns the outcome into a result-pane line.
 */
#include "mainwin/run/LoginDestination.h"

#include <cerrno>

#include "mainwin/run/DestinationChecks.h"
#include "platform/ErrorText.h"

namespace hx::mainwin::run {

DestinationLogin LoginDestination(const std::string& path, const engine::TLogonItem& logon,
                                  platform::ShareLogin& shares) {
    DestinationLogin login;
    if (logon.logIn != "True") return login;
    // Cleared first so that the saved code comes from this login call alone, not from an earlier
    // failure.
    errno = 0;
    login.result = shares.Login(path, logon.userName, logon.password);
    login.errorCode = errno;
    return login;
}

std::string DestinationLoginLine(const DestinationLogin& login, const std::string& path,
                                 const platform::Volumes& volumes) {
    // A connected login names its share through DrivePart; any result other than connected or
    // failed gives no line.
    if (login.result == platform::kShareConnected) {
        return "Network resource connection: " + DrivePart(path, volumes);
    }
    if (login.result == platform::kShareLoginFailed) {
        return "Network resource connection Error: " + platform::ErrorText(login.errorCode);
    }
    return {};
}

}  // namespace hx::mainwin::run
