#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;

namespace hx::uishared {

class DialogService;
class FolderBrowseDialog;

enum class TRootFolder {
    rfDesktop,
    rfManual,
    rfDrives,
    rfDesktopDir,
    rfFavorites,
    rfPrograms,
    rfRecent,
    rfSendTo,
    rfStartMenu,
    rfStartup,
    rfTemplates
};
enum class TSelectFolder {
    sfDesktop,
    sfManual,
    sfDrives,
    sfDesktopDir,
    sfFavorites,
    sfPrograms,
    sfRecent,
    sfSendTo,
    sfStartMenu,
    sfStartup,
    sfTemplates
};
enum class TSHBrowseOption {
    sboDontGoBelowDomain,
    sboReturnFSAncestors,
    sboReturnOnlyFSDirs,
    sboStatusTextAndShowPath,
    sboStatusText
};
enum class TShowStyle { ssNone, ssCenterScreen, ssClient };
enum class TOKButtonState { obsDefault, obsEnabled, obsDisabled };

// A set of browse options.
class TSHBrowseOptions {
public:
    TSHBrowseOptions(std::initializer_list<TSHBrowseOption> options = {});
    bool Has(TSHBrowseOption option) const { return (bits_ & Bit(option)) != 0; }
    bool operator==(const TSHBrowseOptions& other) const = default;

private:
    static unsigned Bit(TSHBrowseOption option) { return 1u << static_cast<unsigned>(option); }
    unsigned bits_ = 0;
};

// The folder-browse component: a modal folder chooser whose root and first selection come
// from a special-folder kind or a path, placed by a show style, that reports every change
// of selection. Callers take the chosen folder from the selection event and use it only when
// Execute returned true: the last reported folder of a cancelled dialog was not chosen.
class TSHBrowseForFolderEx {
public:
    // (sender, dialog, selected folder's path, status text to show, OK button state); the
    // status text starts empty and the state obsDefault.
    using TSHBrowseEvent = std::function<void(TSHBrowseForFolderEx&, FolderBrowseDialog&,
                                              const QString&, QString&, TOKButtonState&)>;

    TSHBrowseForFolderEx(QWidget* owner, DialogService& dialogs);
    virtual ~TSHBrowseForFolderEx() = default;

    TSelectFolder SelectFolder = TSelectFolder::sfDrives;
    QString SelectFolderName;
    QString Caption;
    TSHBrowseOptions Options{TSHBrowseOption::sboReturnOnlyFSDirs};
    TSHBrowseEvent OnSelectionChanged;
    TRootFolder RootFolder = TRootFolder::rfDesktop;
    QString RootFolderName;
    TShowStyle ShowStyle = TShowStyle::ssClient;

    // Runs the dialog; true when a folder was chosen.
    bool Execute();

protected:
    virtual void DoSelectionChanged(FolderBrowseDialog& wnd, const QString& path, QString& showText,
                                    TOKButtonState& okState);

private:
    QWidget* owner_;
    DialogService& dialogs_;
};

// The folder a special-folder kind stands for here; empty when it has none. The desktop
// and the drives are the root of the one file tree; kinds without a counterpart (favourites,
// recent, send to) are the desktop.
QString SpecialFolderPath(TSelectFolder kind);
// The first selection the kind and name give: for the manual kind the nearest existing folder
// of an absolute name (the name itself, a file's folder, a missing folder's nearest parent),
// else the home folder; otherwise the kind's special folder.
QString ResolveBrowseFolder(TSelectFolder kind, const QString& manualName);
// The tree's root: a manual name that is an existing folder, else the kind's special folder
// (the desktop for the manual kind).
QString ResolveBrowseFolder(TRootFolder kind, const QString& manualName);
// Top-left corner of a dialog centred across and a third down a work area, counted from the
// screen's corner: the work area's own offset is not added.
QPoint CenterScreenPosition(const QRect& workArea, const QSize& dialog);

}  // namespace hx::uishared
