// What the main window takes from the desktop and the system: the session, the file manager,
// the folder dialog, the help, the program's folder, the lists' icons, the beep.
#include <QApplication>
#include <QUrl>

#include "mainwin/MainWindowOutsideView.h"
#include "mainwin/TFrmMain.h"
#include "ui_TFrmMain.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/HelpService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

platform::SessionActions& TFrmMain::Session() const {
    return services_.session ? *services_.session : platform::SystemSessionActions();
}

void TFrmMain::ShellFind(const QString& folder) {
    OpenWithDesktop(*this, QUrl::fromLocalFile(folder));
}

uishared::TSHBrowseForFolderEx& TFrmMain::SHBrowseForFolder() {
    if (!browse_) {
        browse_ = std::make_unique<uishared::TSHBrowseForFolderEx>(this, services_.dialogs);
        browse_->SelectFolder = uishared::TSelectFolder::sfManual;
        // Every later use starts at the folder selected last, also after a cancelled one.
        browse_->OnSelectionChanged = [this](uishared::TSHBrowseForFolderEx& sender,
                                             uishared::FolderBrowseDialog&, const QString& path,
                                             QString&, uishared::TOKButtonState&) {
            BrowsedFolder = path;
            sender.SelectFolderName = path;
        };
    }
    return *browse_;
}

uishared::HelpService& TFrmMain::Help() {
    if (services_.help) return *services_.help;
    if (!ownHelp_) {
        ownHelp_ = std::make_unique<uishared::DesktopHelpService>(
            services_.dialogs, ProgramFilesFolder() + QStringLiteral("HX2000.chm"),
            services_.openUrl);
    }
    return *ownHelp_;
}

QString TFrmMain::ProgramFilesFolder() const {
    return services_.executableFolder.isEmpty() ? uishared::ExecutableFolder()
                                                : services_.executableFolder;
}

void TFrmMain::RefreshListIcons() {
    hx::mainwin::RefreshListIcons(*ui_->ListView_main, *ui_->ListView_sub);
}

void TFrmMain::WarnBeep() {
    QApplication::beep();
}

}  // namespace hx::mainwin
