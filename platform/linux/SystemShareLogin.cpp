/*
 * A share login that needs no credentials: a network path always gets kShareLoginFailed, any other
 * path gets kShareNothingToDo, and logoff does nothing.
 */
#include "platform/OutsideServices.h"
#include "platform/Paths.h"

namespace hx::platform {

namespace {

class MountPointShareLogin : public ShareLogin {
public:
    int Login(const std::string& share, const std::string&, const std::string&) override {
        return IsNetworkPath(share) ? kShareLoginFailed : kShareNothingToDo;
    }
    void Logoff(const std::string&) override {}
};

}  // namespace

ShareLogin& SystemShareLogin() {
    static MountPointShareLogin login;
    return login;
}

}  // namespace hx::platform
