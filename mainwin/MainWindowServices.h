#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "platform/OutsideServices.h"
#include "uishared/ToolWindows.h"

class QUrl;

namespace hx::common {
class SettingsStore;
}
namespace hx::uishared {
class DialogService;
class HelpService;
}  // namespace hx::uishared

namespace hx::mainwin {

class PatternFileAccess;
class TFrmMain;

// What the main window is built with.
struct MainWindowServices {
    MainWindowServices(uishared::DialogService& d, common::SettingsStore& s, QString folder,
                       PatternFileAccess* p = nullptr)
        : dialogs(d), store(s), programFolder(std::move(folder)), patterns(p) {}

    uishared::DialogService& dialogs;
    common::SettingsStore& store;
    QString programFolder;                  // with its trailing "/"
    PatternFileAccess* patterns = nullptr;  // reading and writing pattern files
    // The backup run (single pattern, or the pattern list when `continuous`).
    std::function<void(TFrmMain&, bool continuous)> runBackup;
    // Whether that run is at work, besides the window's own runs; given together with it.
    std::function<bool()> runBusy;
    // The start-up pattern chooser; (name, folder) on OK.
    std::function<std::optional<std::pair<QString, QString>>(TFrmMain&)> chooseStartupPattern;
    // Whether a notification area exists; empty: ask the system.
    std::function<bool()> trayAvailable;
    // Opens a folder, file or web page with the desktop; empty: the desktop's opener, with a
    // box when it cannot be started.
    std::function<bool(const QUrl&)> openUrl;
    // Ends the session or the machine for the end actions and the close; null: logind.
    platform::SessionActions* session = nullptr;
    // The tool windows the tool commands open.
    uishared::ToolWindows tools;
    // The help; null: "HX2000.chm" in the executable's folder, opened through `openUrl`.
    uishared::HelpService* help = nullptr;
    // Where the program files lie (the option tool, the help file), with its trailing "/";
    // empty: the running executable's folder.
    QString executableFolder;
    // The properties of a file or folder in the desktop's file manager; empty: over D-Bus.
    std::function<void(const QString&)> showProperties;
    // The local date and time the schedule timers go by; empty: the system clock.
    std::function<QDateTime()> localNow;
};

}  // namespace hx::mainwin
