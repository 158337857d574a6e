#pragma once

#include <QString>
#include <optional>

#include "mainwin/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

// The main window's one folder-browse dialog, which every folder chooser of the window uses.
// Its selection event keeps `BrowsedFolder` and makes the dialog start at the folder selected
// last, also after a cancelled dialog.
class MainFolderBrowse {
public:
    MainFolderBrowse(QWidget* owner, DialogService& dialogs);

    TSHBrowseForFolderEx SHBrowseForFolder;
    // The folder last selected in the dialog; chosen only when Execute returned true.
    QString BrowsedFolder;

    // Shows the dialog with `caption` as its title: `BrowsedFolder` on OK, nothing on cancel.
    std::optional<QString> Choose(const QString& caption);

private:
    void SHBrowseForFolderSelectionChanged(const QString& path);
};

}  // namespace hx::mainwin
