#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/pattern/Pattern.h"
#include "uishared/dialogs/DialogService.h"

class QUrl;

namespace hx::common {
class SettingsStore;
}
namespace hx::engine {
struct BaseRecords;
}
namespace hx::platform {
class Volumes;
}
namespace hx::mainwin {
class MainWindowHost;
class PatternFileAccess;
}  // namespace hx::mainwin

// What a run, a restore or a decryption does to the window besides the engine's display,
// one small interface per concern; the window implements them all in one adapter.
namespace hx::mainwin::run {

class RunGate;

// Boxes owned by the window, shown after every line so far.
class RunDialogs {
public:
    virtual ~RunDialogs() = default;
    virtual void WarnBeep() = 0;
    // `placed`: where the window's questions go; otherwise at the system's default place.
    virtual uishared::BoxButton ShowBox(uishared::BoxRequest request, bool placed) = 0;
    virtual QStringList ChooseOpenFiles(uishared::FileRequest request) = 0;
};

// The result page, the progress bars and the status panels.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual void ShowResultPage() = 0;
    virtual void FocusResultPaneIfShown() = 0;
    virtual void SetProgressMaximum(int maximum) = 0;
    virtual void SetProgressValue(int value) = 0;
    virtual void ClearFileProgress() = 0;
    // At the end of every piece of work: no bar keeps the moving pattern of a bar with an empty
    // range (a count of no file, a file of no byte), which looks as if work went on.
    virtual void StillBars() = 0;
    virtual void SetStatusPanel(int index, const QString& text) = 0;
};

// The notification-area icon.
class RunTray {
public:
    virtual ~RunTray() = default;
    // Image 1 is the busy image a copying run shows, image 0 the icon it was made with.
    virtual void SetIconIndex(int index) = 0;
    // An information balloon, only while the icon shows.
    virtual void ShowInformation(const QString& title, const QString& text) = 0;
};

// Where the window's caption and pattern file stood before a series loaded its patterns.
struct PatternIdentity {
    QString caption, folder, name;
};

// The pattern the window shows; a series loads each of its patterns into it, since the
// engine reads the options live from the window's controls.
class WindowPattern {
public:
    virtual ~WindowPattern() = default;
    virtual common::Pattern Current() const = 0;
    // Row `index` of the source list as it stands now; none past the last row.
    virtual std::optional<common::SourceItemRow> SourceRow(std::size_t index) const = 0;
    virtual void ShowSources(const std::vector<common::SourceItemRow>& rows) = 0;
    // The destination row's free space and file system in the stored unit, and the notice
    // mail's free-space lines; nothing without a row.
    virtual void ShowDestinationFreeSpace(const platform::Volumes& volumes) = 0;
    virtual void ResetDestinationCaption() = 0;
    // Writes the shown pattern with its new status and marks it saved; one without a file is
    // named first. False when nothing was written.
    virtual bool SaveWithStatus() = 0;
    // False when the file could not be read; the window then shows what it showed. The reason
    // is only told by `PatternFileAccess::LastReadError`: a series left to run must not wait at
    // a box.
    virtual bool LoadForSeries(const QString& patternPath) = 0;
    // Caption and identity of the pattern file at the path.
    virtual void TakeIdentityOf(const QString& patternPath) = 0;
    virtual void OfferSaveIfModified() = 0;
    virtual PatternIdentity Identity() const = 0;
    virtual void RestoreIdentity(const PatternIdentity& identity) = 0;
    // Empty lists, fresh options unless the setting keeps them, nothing pending.
    virtual void ShowBarePattern() = 0;
};

// What the command line asked for after the runs.
struct EndRequests {
    bool shutDown = false;       // `ShutdownAfterRuns`
    bool logOffUnasked = false;  // `LogoffWithoutAsking`
    bool quitAfterRun = false;   // `QuitAfterStartRun`
};

// The window's life around the end of a run.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    virtual EndRequests Requests() const = 0;
    virtual void CloseClipLogFile() = 0;
    virtual void SaveWindowSettings() = 0;
    // The end actions close the window; the close may ask and may shut down itself.
    virtual void CloseForEndActions() = 0;
    // A close has declined or requested the shut-down already.
    virtual bool ShutdownSettled() const = 0;
    virtual bool LayoutSavedOnExit() const = 0;
    // A close asked for during the run waited for its end.
    virtual void CloseIfAskedDuringRun() = 0;
    // Opens a folder with the desktop; a box when it cannot.
    virtual void OpenWithDesktop(const QUrl& url) = 0;
};

// The restore and decryption pages' fields.
class RunPages {
public:
    virtual ~RunPages() = default;
    virtual QString RestoreFolder() const = 0;
    virtual QString Password() const = 0;
    virtual QString PrimaryKey() const = 0;
    virtual void ShowPrimaryKey(const QString& key) = 0;
};

// Everything a run reaches of the window.
struct RunView {
    MainWindowHost& host;  // the engine's display, the result pane and the run state
    engine::BaseRecords& records;
    const common::SettingsStore& store;
    QString programFolder;  // with its trailing "/"
    PatternFileAccess* patterns = nullptr;
    RunDialogs& dialogs;
    RunProgress& progress;
    RunTray& tray;
    WindowPattern& pattern;
    RunWindow& window;
    RunPages& pages;
    RunGate& gate;  // the one piece of long work at a time
};

}  // namespace hx::mainwin::run
