/*
 * Opens the help file after checking that it exists. It uses the supplied URL function when one
 * was given, else the desktop's opener, and shows a warning box for a missing file.
 */
#include "uishared/dialogs/HelpService.h"

#include <QFileInfo>
#include <QUrl>

#include "uishared/dialogs/DesktopOpen.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::uishared {

DesktopHelpService::DesktopHelpService(DialogService& dialogs, QString helpFile,
                                       std::function<bool(const QUrl&)> openUrl)
    : dialogs_(dialogs), helpFile_(std::move(helpFile)), openUrl_(std::move(openUrl)) {}

void DesktopHelpService::ShowHelp(QWidget* owner, int context) {
    (void)context;  // no desktop viewer of the format opens a topic by number
    // isFile is false both for a missing path and for a folder, so either gives the warning.
    if (!QFileInfo(helpFile_).isFile()) {
        dialogs_.Message(owner, HelpFileMissingText(helpFile_), BoxIcon::Warning);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(helpFile_);
    // Both results are ignored here, and OpenWithDesktop shows its own failure boxes.
    if (openUrl_) {
        openUrl_(url);
    } else {
        OpenWithDesktop(dialogs_, owner, url);
    }
}

QString HelpFileMissingText(const QString& helpFile) {
    return QStringLiteral("ヘルプファイル「%1」が見つかりません。").arg(helpFile);
}

}  // namespace hx::uishared
