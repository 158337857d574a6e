/*
 * Turns the component's folder kinds and names into paths, then runs a FolderBrowseDialog with the
 * resolved root and first selection, placed by ShowStyle. Each selection change goes through
 * DoSelectionChanged to OnSelectionChanged, whose text and OK state are mapped onto the dialog's
 * own types.
 */
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"

namespace hx::uishared {

TSHBrowseOptions::TSHBrowseOptions(std::initializer_list<TSHBrowseOption> options) {
    // Each option sets the bit at its enum position, so sboStatusText is 1<<4 = 16. Repeating an
    // option changes nothing.
    for (TSHBrowseOption option : options)
        bits_ |= Bit(option);
}

namespace {

QString ExistingFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir() ? QDir::cleanPath(path) : QString();
}

}  // namespace

QString SpecialFolderPath(TSelectFolder kind) {
    switch (kind) {
        case TSelectFolder::sfDesktopDir:
            return ExistingFolder(
                QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        case TSelectFolder::sfPrograms:
        case TSelectFolder::sfStartMenu:
            return ExistingFolder(
                QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
        case TSelectFolder::sfStartup:
            return ExistingFolder(
                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                "/autostart");
        case TSelectFolder::sfTemplates:
            return ExistingFolder(QDir::homePath() + "/Templates");
        // sfDesktop, sfDrives, sfManual and the kinds with no counterpart all land here as the
        // file-system root.
        default:
            return QStringLiteral("/");
    }
}

QString ResolveBrowseFolder(TSelectFolder kind, const QString& manualName) {
    if (kind != TSelectFolder::sfManual) return SpecialFolderPath(kind);
    // The folder a field names may not exist yet (a destination to be made): its nearest
    // folder that does is where the user goes on. The user's own desktop is the home folder.
    if (QDir::isAbsolutePath(manualName)) {
        // Walks up one parent at a time. With only "/home/a" existing, "/home/a/new/sub" gives
        // "/home/a". After "/" the path empties and the loop ends.
        for (QString path = QDir::cleanPath(manualName); !path.isEmpty();
             path = path == QLatin1String("/") ? QString() : QFileInfo(path).path()) {
            if (QFileInfo(path).isDir()) return path;
        }
    }
    return QDir::homePath();
}

QString ResolveBrowseFolder(TRootFolder kind, const QString& manualName) {
    // The cast relies on both enums listing the same kinds in the same order; rfManual is handled
    // below.
    if (kind != TRootFolder::rfManual) return SpecialFolderPath(static_cast<TSelectFolder>(kind));
    // The tree's root must be the folder named; else the whole tree.
    const QString folder = ExistingFolder(manualName);
    return folder.isEmpty() ? SpecialFolderPath(TSelectFolder::sfDesktop) : folder;
}

QPoint CenterScreenPosition(const QRect& workArea, const QSize& dialog) {
    // Example: a work area of 1920x1040 and a dialog of 400x440 give (760, 200). A dialog larger
    // than the area gets a negative coordinate.
    return {(workArea.width() - dialog.width()) / 2, (workArea.height() - dialog.height()) / 3};
}

TSHBrowseForFolderEx::TSHBrowseForFolderEx(QWidget* owner, DialogService& dialogs)
    : owner_(owner), dialogs_(dialogs) {}

void TSHBrowseForFolderEx::DoSelectionChanged(FolderBrowseDialog& wnd, const QString& path,
                                              QString& showText, TOKButtonState& okState) {
    // This is the overridable step between the dialog and the event. Without a handler, the text
    // stays empty and the state stays obsDefault.
    if (OnSelectionChanged) OnSelectionChanged(*this, wnd, path, showText, okState);
}

bool TSHBrowseForFolderEx::Execute() {
    QString root = ResolveBrowseFolder(RootFolder, RootFolderName);
    // A special root whose folder does not exist ends the run before any dialog is built.
    if (root.isEmpty()) return false;
    QString initial = ResolveBrowseFolder(SelectFolder, SelectFolderName);
    const bool showPath = Options.Has(TSHBrowseOption::sboStatusTextAndShowPath);

    FolderBrowseDialog dialog(owner_ ? owner_->window() : nullptr, Caption, root, dialogs_);
    dialog.SetSelectionHandler([this, &dialog, showPath](const QString& path, QString& showText,
                                                         FolderBrowseDialog::OkState& ok) {
        TOKButtonState state = TOKButtonState::obsDefault;
        DoSelectionChanged(dialog, path, showText, state);
        // The path replaces whatever text the event set.
        if (showPath) showText = path;
        ok = state == TOKButtonState::obsEnabled    ? FolderBrowseDialog::OkState::Enabled
             : state == TOKButtonState::obsDisabled ? FolderBrowseDialog::OkState::Disabled
                                                    : FolderBrowseDialog::OkState::Default;
    });
    // Selecting before showing runs the handler once, so the status and OK are already set when
    // the dialog appears.
    if (!initial.isEmpty()) dialog.SelectFolder(initial);

    if (ShowStyle == TShowStyle::ssCenterScreen) {
        QScreen* screen = QGuiApplication::primaryScreen();
        // With no primary screen, the dialog keeps the window system's placement.
        if (screen) dialog.move(CenterScreenPosition(screen->availableGeometry(), dialog.size()));
    } else if (ShowStyle == TShowStyle::ssClient && owner_ && owner_->isWindow() &&
               owner_->testAttribute(Qt::WA_WState_Created)) {
        // Only a top-level owner whose native window exists is used. The dialog's frame corner
        // goes to the owner's inside top-left.
        dialog.move(owner_->mapToGlobal(QPoint(0, 0)));
    }

    bool chosen =
        dialogs_.RunModal(dialog) == QDialog::Accepted && !dialog.SelectedFolder().isEmpty();
    if (owner_) owner_->window()->activateWindow();
    return chosen;
}

}  // namespace hx::uishared
