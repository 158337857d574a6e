/*
 * Wires the window's folder dialog so that each selection is remembered and becomes the folder it
 * opens at next time, and runs it through Choose.
 */
#include "mainwin/MainFolderBrowse.h"

namespace hx::mainwin {

MainFolderBrowse::MainFolderBrowse(QWidget* owner, DialogService& dialogs)
    : SHBrowseForFolder(owner, dialogs) {
    SHBrowseForFolder.SelectFolder = TSelectFolder::sfManual;
    SHBrowseForFolder.OnSelectionChanged = [this](TSHBrowseForFolderEx&, FolderBrowseDialog&,
                                                  const QString& path, QString&, TOKButtonState&) {
        SHBrowseForFolderSelectionChanged(path);
    };
}

void MainFolderBrowse::SHBrowseForFolderSelectionChanged(const QString& path) {
    BrowsedFolder = path;
    // The next Execute starts here, also after a cancel, since the handler runs while the dialog
    // is open.
    SHBrowseForFolder.SelectFolderName = path;
}

std::optional<QString> MainFolderBrowse::Choose(const QString& caption) {
    SHBrowseForFolder.Caption = caption;
    // On cancel BrowsedFolder still holds the last selection but is not returned.
    if (!SHBrowseForFolder.Execute()) return std::nullopt;
    return BrowsedFolder;
}

}  // namespace hx::mainwin
