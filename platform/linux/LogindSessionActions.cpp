#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

#include <cstdlib>

#include "platform/OutsideServices.h"

namespace hx::platform {

namespace {

class LogindSessionActions : public SessionActions {
public:
    std::string End(SessionEnd how) override {
        QDBusInterface manager("org.freedesktop.login1", "/org/freedesktop/login1",
                               "org.freedesktop.login1.Manager", QDBusConnection::systemBus());
        if (!manager.isValid()) {
            return QDBusConnection::systemBus().lastError().message().toStdString();
        }
        QDBusMessage reply;
        switch (how) {
            case SessionEnd::PowerOff:
                reply = manager.call("PowerOff", false);
                break;
            case SessionEnd::ShutDown:
                reply = manager.call("Halt", false);
                break;
            case SessionEnd::LogOff: {
                const char* session = std::getenv("XDG_SESSION_ID");
                if (!session || !*session) return "no login session to end";
                reply = manager.call("TerminateSession", QString::fromUtf8(session));
                break;
            }
        }
        if (reply.type() == QDBusMessage::ErrorMessage) return reply.errorMessage().toStdString();
        return std::string();
    }
};

}  // namespace

SessionActions& SystemSessionActions() {
    static LogindSessionActions actions;
    return actions;
}

}  // namespace hx::platform
