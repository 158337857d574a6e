/*
 * Starts the option tool. It refuses a relative HOME and takes the one-per-user lock. It then
 * builds the settings store and the main window, hooks the session-end signals to the window, and
 * runs the window's start-up and then the event loop. It returns 2 on a refusal, and 0 when
 * another instance holds the lock or start-up asks to end.
 */
#include "sqltool/SqlToolMain.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include "common/paths/DataFolder.h"
#include "common/settings/SettingsStore.h"
#include "platform/SessionEndSignals.h"
#include "platform/SingleInstanceLock.h"
#include "sqltool/TFrmsql.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/InstanceLockFailure.h"
#include "uishared/dialogs/RelativeHome.h"

namespace hx::sqltool {

int SqlToolMain(const QStringList& arguments, uishared::DialogService& dialogs,
                const std::function<void(TFrmsql&)>& prepare) {
    // Before the first box: boxes take the application's title as theirs.
    QApplication::setApplicationName(QStringLiteral("HX2000 - SQL Tool"));
    if (uishared::RefuseRelativeHome(dialogs, "hxopt")) return 2;
    auto attempt = platform::TryAcquireInstanceLock(kSqlInstanceName);
    // Another instance has the lock, so the tool ends at once with no box.
    if (attempt.ok() && attempt->heldElsewhere()) return 0;
    if (!attempt.ok()) {
        uishared::ReportUnsafeInstanceLock(dialogs, "hxopt", attempt.error());
        return 2;
    }
    if (QApplication::windowIcon().isNull()) {
        QApplication::setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon));
    }
    // The window lives hidden in the notification area: a dialog closing must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    common::SettingsStore store(common::SettingsStore::UserFolder(),
                                [&dialogs](const common::SettingsReport& report) {
                                    dialogs.Message(nullptr, QString::fromStdString(report.text),
                                                    uishared::BoxIcon::Warning);
                                });
    SqlToolServices services(dialogs, store);
    services.dataFolder = common::ProgramFolder();
    services.programFolder = uishared::ExecutableFolder();
    // With quit-on-last-window-closed off, this callback is what ends the event loop once the
    // window accepts its close.
    services.closed = [] { QCoreApplication::quit(); };
    TFrmsql window(std::move(services));
    // Built after the window, so it is destroyed first and no signal reaches a window that is
    // gone.
    platform::SessionEndSignals sessionEnd([&window] { window.CloseForSessionEnd(); });
    if (prepare) prepare(window);
    if (window.FormCreate(arguments).endRequested) return 0;
    return QApplication::exec();
}

}  // namespace hx::sqltool
