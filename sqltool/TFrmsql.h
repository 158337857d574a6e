#pragma once

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "common/settings/OptionToolSettings.h"
#include "platform/SystemMemory.h"
#include "sqltool/BackupStatement.h"
#include "sqltool/DatabaseEntry.h"
#include "sqltool/EntryChecks.h"
#include "sqltool/run/ScheduleTick.h"

class QMenu;
class QTreeWidgetItem;

namespace hx::common {
class SettingsStore;
}
namespace hx::uishared {
class DialogService;
enum class BoxIcon;
}  // namespace hx::uishared
namespace Ui {
class TFrmsql;
}

namespace hx::sqltool {

using common::optiontool::LoadSqlToolSettings;
using common::optiontool::SaveSqlToolSettings;
using common::optiontool::SqlToolSettings;

class CommandRunner;
class LogPane;
class TTaskTrayIcon;
class TTrayIcon;

// What the option tool's window is built with.
struct SqlToolServices {
    SqlToolServices(uishared::DialogService& d, common::SettingsStore& s) : dialogs(d), store(s) {}

    uishared::DialogService& dialogs;
    common::SettingsStore& store;
    std::string dataFolder;  // where the database list lives, with its trailing "/"
    QString programFolder;   // where the executable and the help file lie, with its "/"
    // Whether a notification area exists; empty: ask the system.
    std::function<bool()> trayAvailable;
    // The notification-area icon's core; empty: the real one.
    std::function<std::unique_ptr<TTaskTrayIcon>()> makeTrayCore;
    // Opens a file or web page with the desktop; empty: the desktop's opener, with a box when
    // it cannot be started.
    std::function<bool(const QUrl&)> openUrl;
    std::function<platform::MemoryStatus()> memory;  // empty: the system's
    std::function<void()> closed;                    // the window has closed and saved
    std::function<void()> beep;                      // empty: QApplication::beep
    Clock now;                                       // empty: the system's clock
};

// How the start-up went.
struct SqlToolStartup {
    bool endRequested = false;  // started without arguments: the tool ends now
    bool shown = false;
};

// The option tool's main window: four pages (backup, database list, settings, schedule), the
// menus, and the notification-area icon it hides into. Runs, their client and the schedule
// are worked out in sqltool/run/; the window binds them to its controls.
class TFrmsql : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmsql(SqlToolServices services, QWidget* parent = nullptr);
    ~TFrmsql() override;

    // The window's creation steps after its controls exist: settings, command line, list.
    SqlToolStartup FormCreate(const QStringList& arguments);

    static bool IsNoParam(const QString& argument) { return argument == QLatin1String("-no"); }

    // Every value of the settings, read from the controls as they stand, and the reverse.
    SqlToolSettings CurrentSettings() const;
    // The password field over the stored password: an unreadable one left empty stays so.
    common::StoredSecret TypedPassword() const;
    void ApplySettings(const SqlToolSettings& settings);
    void LoadSettings();
    void SaveSettings();

    // The list as the view holds it, in order.
    DatabaseList Entries() const;
    void SetEntries(const DatabaseList& entries);
    std::string DatabaseListFile() const;

    std::vector<std::string> BuildBackupStatements() const;
    std::vector<std::string> BuildCustomerBackupStatements(const Clock& now) const;

    // Closes without asking anything: what a session end or SIGTERM does.
    void CloseForSessionEnd();

    void MinimizeToTray();
    void ShowFromTray();

    TTrayIcon& TrayIcon() { return *tray_; }
    QMenu& TrayMenu() { return *trayMenu_; }

    // The commands.
    void Action_ExitExecute();
    void Action_open_isqlExecute();
    void Help2Click();
    void About1Click();
    void Action_list_addExecute();
    void Action_list_updateExecute();
    void Action_list_delExecute();
    void Action_tsql_chkExecute();
    void LView1Click();
    void UpdateMediaControls();
    void SButton3Click();
    void Action_DB_BackupExecute();
    void Action_DB_AboutExecute();
    void SpeedButton6Click();
    void Timer_backupTimer();
    void UpdateScheduleControls();

    // A run or customer backup is in progress.
    bool RunBusy() const { return busy_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ConnectCommands();
    void SetUpTrayIcon();
    bool TrayAvailable() const;
    // False (and the reason shown) when the list could not be written.
    bool FormClose();
    void ReadDatabaseListFile();
    Status WriteDatabaseListFile();

    EntryFields CurrentFields() const;
    bool CheckFields(EntryCommand command);
    void SetRow(QTreeWidgetItem& item, const DatabaseEntry& entry);
    void ApplyRowLook(QTreeWidgetItem& item);
    void ClearEntryFields();
    void CheckCustomerName();
    void ShowBox(const QString& text, uishared::BoxIcon icon, int widthDivisor = 4);
    void SetUpRunControls();
    void StartRun(bool customer);
    void Beep();
    std::time_t Now() const;

    std::unique_ptr<Ui::TFrmsql> ui_;
    SqlToolServices services_;
    TTrayIcon* tray_ = nullptr;
    QMenu* trayMenu_ = nullptr;
    QSize designSize_;        // the window's size as its form lays it out
    SqlToolSettings loaded_;  // what the settings held, for the values no control shows
    // Whether the close writes the list: not when the start ended before reading it, and only
    // after moving aside a file that could not be read and is still in its place.
    enum class ListFile { NotRead, Read, UnreadableInPlace };
    ListFile listFile_ = ListFile::NotRead;
    bool sessionEnding_ = false;
    bool closedOnce_ = false;
    QString acceptedCustomer_;
    CommandRunner* runner_ = nullptr;
    std::unique_ptr<LogPane> logPane_;
    bool busy_ = false;
    bool closeAfterRun_ = false;  // a close came during a run: it happens when the run ends
    ScheduleTick schedule_;
};

}  // namespace hx::sqltool
