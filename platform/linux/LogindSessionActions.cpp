/*
 * Powers off, halts or logs off through logind on the system bus. CannotEnd gives a reason the
 * chosen end cannot happen, or empty when nothing stands in the way. End makes the call and
 * returns the bus's error text, or empty on success. SystemSessionActions hands out one shared
 * instance.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

#include <cstdlib>

#include "platform/OutsideServices.h"

namespace hx::platform {

namespace {

constexpr const char* kLogind = "org.freedesktop.login1";

class LogindSessionActions : public SessionActions {
public:
    std::string CannotEnd(SessionEnd how) const override {
        const char* session = std::getenv("XDG_SESSION_ID");
        // Logging off needs the current session's id from the environment, so an unset or empty
        // variable rules it out.
        if (how == SessionEnd::LogOff && (!session || !*session)) return "no login session to end";
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) return bus.lastError().message().toStdString();
        // The other ends are refused only when logind is not registered on the bus.
        if (!bus.interface()->isServiceRegistered(kLogind)) {
            return std::string("no ") + kLogind + " on the system bus";
        }
        return std::string();
    }

    std::string End(SessionEnd how) override {
        QDBusInterface manager(kLogind, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                               QDBusConnection::systemBus());
        if (!manager.isValid()) {
            return QDBusConnection::systemBus().lastError().message().toStdString();
        }
        QDBusMessage reply;
        switch (how) {
            case SessionEnd::PowerOff:
                // The false argument is logind's interactive flag.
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
        // The call waits for logind's answer, and only an error reply becomes the returned
        // message.
        if (reply.type() == QDBusMessage::ErrorMessage) return reply.errorMessage().toStdString();
        return std::string();
    }
};

}  // namespace

SessionActions& SystemSessionActions() {
    // There is one instance for the process, made on first use.
    static LogindSessionActions actions;
    return actions;
}

}  // namespace hx::platform
