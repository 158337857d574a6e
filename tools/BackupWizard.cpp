/*
 * Keeps its own list of sources, one destination folder and the login fields of the first
 * destination it was given. It also moves a step counter from 0 to 2 as Next and Back are called.
 * Sources change only through AddSource, RemoveSource and SetChecked. FinishedDestinations joins
 * the kept login fields with the chosen folder into the single row written at the end.
 */
#include "tools/BackupWizard.h"

#include <QFile>

namespace hx::tools {

namespace {

std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

BackupWizard::BackupWizard(std::vector<common::SourceItemRow> sources,
                           const std::vector<common::DestinationRow>& destinations)
    : sources_(std::move(sources)) {
    // Only the first destination row is read. With none, the folder starts empty and Next stays at
    // step 1.
    if (!destinations.empty()) {
        logon_ = destinations.front();
        destination_ = QFile::decodeName(QByteArray::fromStdString(logon_.path));
    }
}

BackupWizard::Added BackupWizard::AddSource(const QString& path) {
    if (path.isEmpty()) return Added::Nothing;
    common::Pattern listed;
    listed.sources = sources_;
    common::SourceItemRow row;
    row.path = Bytes(path);
    if (common::FindSourceRow(listed, row.path) >= 0) return Added::Duplicate;
    sources_.push_back(std::move(row));
    return Added::Added;
}

void BackupWizard::RemoveSource(int row) {
    if (row >= 0 && row < static_cast<int>(sources_.size())) sources_.erase(sources_.begin() + row);
}

void BackupWizard::SetChecked(int row, bool checked) {
    if (row >= 0 && row < static_cast<int>(sources_.size())) sources_[row].checked = checked;
}

void BackupWizard::ChooseDestination(const QString& folder) {
    destination_ = folder;
    // Resets the whole row, so the finished row pairs the new folder with default login fields.
    logon_ = common::DestinationRow{};
}

std::optional<QString> BackupWizard::Next() {
    if (sources_.empty()) return QStringLiteral("バックアップ元を指定してください。");
    if (step_ == 1 && destination_.isEmpty()) {
        return QStringLiteral("バックアップ先を指定してください。");
    }
    // At step 2 Next still checks its conditions but does not move.
    if (step_ < 2) ++step_;
    return std::nullopt;
}

void BackupWizard::Back() {
    if (step_ > 0) --step_;
}

std::vector<common::DestinationRow> BackupWizard::FinishedDestinations() const {
    common::DestinationRow row = logon_;
    row.path = Bytes(destination_);
    return {row};
}

QString SourceFolderText(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace hx::tools
