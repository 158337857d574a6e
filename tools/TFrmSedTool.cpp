/*
 * Lists the generation files found under a chosen folder and lets the user restore or delete them.
 * Choosing a folder resets the view and then runs FindGenerationFiles and SplitGenerations with
 * hooks that poll the host's cancel flag and pump pending events; the result is kept as the newest
 * paths in latest_ and the other paths in older_. ShowGenerationList turns the set picked by the
 * radio buttons into shown_, the GenerationEntry rows that FillList draws, and each row stores its
 * index into shown_ so that selection, sorting and deletion map back to it. While busy_ is set the
 * commands are disabled and done postpones a close until the search has returned. The sort key
 * lives in the host, and the column widths and window bounds are read from and written to the
 * settings store.
 */
#include "tools/TFrmSedTool.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMimeDatabase>
#include <QTreeWidgetItem>
#include <QUrl>

#include "common/settings/SettingsStore.h"
#include "common/settings/WindowSettings.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "tools/sedtool/GenerationSearch.h"
#include "ui_TFrmSedTool.h"
#include "uishared/PathText.h"
#include "uishared/ToolHost.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/HelpService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"
#include "uishared/look/ColumnFit.h"

namespace hx::tools {

namespace {

constexpr int kColumns = 6;
// These are the form's widths, used until stored widths are read. The first one is also the path
// column's width when no width is stored.
constexpr int kFormWidths[kColumns] = {200, 60, 50, 100, 100, 50};
// Each row's data holds its index into shown_. The index is valid only until shown_ changes, so
// FillList rebuilds every row after any change.
constexpr int kIndexRole = Qt::UserRole;
constexpr int kHelpContext = 10040;
const char* const kTitle = "世代管理エクスプローラ";
const char* const kSearchingTitle = "世代管理エクスプローラ - 世代ファイル検索中･･･";
const char* const kDeleted = "世代ファイルを削除しました。";

// The icon of a file name's type, as the desktop's theme draws it; one look-up per type.
QIcon TypeIcon(const QString& name, QHash<QString, QIcon>& cache) {
    // Only the name's extension is matched, so the file is not opened. Icons are cached by MIME
    // type name, so two ".txt" rows share one look-up.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    auto found = cache.find(type.name());
    if (found != cache.end()) return *found;
    // The specific theme icon is tried first, then the generic one, and last the provider's plain
    // file icon.
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull()) icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    return *cache.insert(type.name(), icon);
}

QString Elided(const QWidget& label, const QString& text, int width) {
    return QFontMetrics(label.font()).elidedText(text, Qt::ElideMiddle, width);
}

}  // namespace

TFrmSedTool::TFrmSedTool(uishared::ToolHost& host, QWidget* parent)
    : QDialog(parent), host_(host), ui_(std::make_unique<Ui::TFrmSedTool>()) {
    ui_->setupUi(this);
    Ui::TFrmSedTool& ui = *ui_;
    ui.SpeedButton1->setDefaultAction(ui.Action_folder_sedai);
    ui.spb_henkan->setDefaultAction(ui.Action_henkan);
    ui.Spb_sedai_del->setDefaultAction(ui.Action_sedai_del);
    // The menus are parented to the dialog and are released with it.
    PMenu1 = new QMenu(this);
    PMenu1->addActions({ui.N1});
    PMenu1->addSeparator();
    PMenu1->addActions({ui.Action_rename, ui.Action_rename_hozon});
    PMenu1->addSeparator();
    PMenu1->addActions({ui.Action_sedai_filedel, ui.Action_sedai_filedelall});
    PMenu1->addSeparator();
    PMenu1->addAction(ui.Action_propreties);
    PMenu2 = new QMenu(this);
    PMenu2->addActions({ui.Action_rename, ui.Action_rename_hozon});
    PMenu3 = new QMenu(this);
    PMenu3->addActions({ui.Action_sedai_filedel, ui.Action_sedai_filedelall});

    QHeaderView& header = *ui.LView1->header();
    header.setSectionsClickable(true);
    header.setSortIndicatorShown(false);
    ui.LView1->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    ui.LView1->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 0; c < kColumns; ++c)
        ui.LView1->setColumnWidth(c, kFormWidths[c]);
    // A long path gives up its middle, not its file name, in the path column's width.
    ui.LView1->setTextElideMode(Qt::ElideMiddle);

    auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(ui.Action_folder_sedai, &TFrmSedTool::ChooseFolderAndSearch);
    // These menus pop up at fixed offsets from the dialog's position, for example pos() plus (372,
    // 56) for the restore menu.
    on(ui.Action_henkan, [this] { PMenu2->popup(pos() + QPoint(372, 56)); });
    on(ui.Action_sedai_del, [this] { PMenu3->popup(pos() + QPoint(445, 56)); });
    on(ui.Action_rename, [this] { Restore(RestoreMode::Replace); });
    on(ui.Action_rename_hozon, [this] { Restore(RestoreMode::KeepGeneration); });
    on(ui.Action_sedai_filedel, &TFrmSedTool::DeleteSelected);
    on(ui.Action_sedai_filedelall, &TFrmSedTool::DeleteAll);
    on(ui.Action_propreties, &TFrmSedTool::ShowProperties);
    on(ui.N1, &TFrmSedTool::OpenFolder);
    connect(ui.spb_sedai_help, &QToolButton::clicked, this,
            [this] { host_.Help().ShowHelp(this, kHelpContext); });
    // Both radio buttons rebuild the list from the stored results without searching again.
    connect(ui.RButton1, &QRadioButton::clicked, this, &TFrmSedTool::ShowGenerationList);
    connect(ui.RButton2, &QRadioButton::clicked, this, &TFrmSedTool::ShowGenerationList);
    connect(&header, &QHeaderView::sectionClicked, this, &TFrmSedTool::SortByColumn);
    connect(ui.LView1, &QTreeWidget::itemSelectionChanged, this,
            &TFrmSedTool::ShowSelectedLocation);
    // A click also updates the location labels, so clicking the row that is already selected shows
    // its folder again.
    connect(ui.LView1, &QTreeWidget::itemClicked, this, &TFrmSedTool::ShowSelectedLocation);
    connect(ui.LView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PMenu1->popup(ui_->LView1->viewport()->mapToGlobal(at)); });

    // ResetView hides the radio buttons until the first folder has been browsed.
    ResetView();
    // Stored widths are applied after the form widths, so they take precedence.
    ReadColumnWidths();
}

TFrmSedTool::~TFrmSedTool() = default;

std::unique_ptr<QDialog> TFrmSedTool::Make(uishared::ToolHost& host) {
    return std::make_unique<TFrmSedTool>(host, host.Window());
}

int TFrmSedTool::SortKey() const {
    return host_.SourceSortKey();
}

void TFrmSedTool::ResetView() {
    ui_->Label_dir->clear();
    ui_->Label_file->clear();
    ui_->SBar1->clearMessage();
    ui_->LView1->clear();
    shown_.clear();
    latest_.clear();
    older_.clear();
    ui_->RButton1->setVisible(false);
    ui_->RButton2->setVisible(false);
}

void TFrmSedTool::ReadColumnWidths() {
    const common::DirectKey key = host_.Store().OpenKey(common::kWindowKey);
    for (int c = 0; c < kColumns; ++c) {
        Result<std::int32_t> width = key.ReadInteger(common::layout::kSedToolColumns[c]);
        // Reading stops at the first missing width. For example, if the fourth width is missing,
        // columns 0 to 2 take their stored widths and storedWidths_ holds three entries.
        if (!width) return;
        ui_->LView1->setColumnWidth(c, *width);
        storedWidths_.push_back(*width);
    }
}

void TFrmSedTool::SaveWindowValues() {
    common::SettingsStore& store = host_.Store();
    for (int c = 0; c < kColumns; ++c) {
        (void)store.WriteDirectInteger(common::layout::kSedToolColumns[c],
                                       ui_->LView1->columnWidth(c));
    }
    (void)store.WriteDirectInteger(common::layout::kSedToolHeight, height());
    (void)store.WriteDirectInteger(common::layout::kSedToolWidth, width());
    (void)store.WriteDirectInteger(common::layout::kSedToolTop, y());
    (void)store.WriteDirectInteger(common::layout::kSedToolLeft, x());
}

void TFrmSedTool::done(int result) {
    // While a search runs, closing only requests a cancel and marks the close.
    // ChooseFolderAndSearch calls done again once Search has returned and busy_ is false, and the
    // window values are saved then.
    if (busy_) {
        host_.SetCancelRequested(true);
        closeWanted_ = true;
        return;
    }
    SaveWindowValues();
    QDialog::done(result);
}

void TFrmSedTool::SetBusy(bool busy) {
    // Only the search, restore and delete actions and the radio buttons are disabled. Opening the
    // folder and showing properties stay enabled.
    busy_ = busy;
    for (QAction* action :
         {ui_->Action_folder_sedai, ui_->Action_henkan, ui_->Action_sedai_del, ui_->Action_rename,
          ui_->Action_rename_hozon, ui_->Action_sedai_filedel, ui_->Action_sedai_filedelall}) {
        action->setEnabled(!busy);
    }
    ui_->RButton1->setEnabled(!busy);
    ui_->RButton2->setEnabled(!busy);
}

void TFrmSedTool::ChooseFolderAndSearch() {
    if (busy_) return;
    // A cancel request left over from an earlier search must not stop this one at once.
    host_.SetCancelRequested(false);
    uishared::TSHBrowseForFolderEx browse(this, host_.Dialogs());
    browse.Caption = QStringLiteral("世代を作成しているフォルダを指定してください。");
    browse.SelectFolder = uishared::TSelectFolder::sfManual;
    browse.SelectFolderName = host_.GenerationFolder();
    browse.OnSelectionChanged = [this](uishared::TSHBrowseForFolderEx&,
                                       uishared::FolderBrowseDialog&, const QString& path, QString&,
                                       uishared::TOKButtonState&) { browseFolder_ = path; };
    if (browse.Execute()) {
        ResetView();
        // The chosen folder is passed to Search as bytes with a trailing separator.
        Search(platform::WithTrailingSep(uishared::PathBytes(browseFolder_)));
    }
    // The radio buttons become visible after any browse, including a cancelled one.
    ui_->RButton1->setVisible(true);
    ui_->RButton2->setVisible(true);
    // A close requested during the search is completed here, after the search has returned.
    if (closeWanted_) done(QDialog::Rejected);
}

void TFrmSedTool::Search(const std::string& folder) {
    setWindowTitle(QString::fromUtf8(kSearchingTitle));
    SetBusy(true);
    SearchHooks hooks;
    hooks.cancelled = [this] { return host_.CancelRequested(); };
    hooks.pump = [this] { host_.ProcessPendingMessages(); };
    hooks.folderDone = [this](const std::string& path) {
        ui_->Label_dir->setText(
            Elided(*ui_->Label_dir, uishared::PathText(path), ui_->Label_dir->width()));
    };
    std::vector<std::string> found;
    // When complete is false, a folder could not be read, but the files found elsewhere are still
    // split and shown.
    const bool complete = FindGenerationFiles(folder, found, hooks);
    GenerationSplit split = SplitGenerations(std::move(found), hooks);
    latest_ = std::move(split.latest);
    older_ = std::move(split.older);
    SetBusy(false);
    ShowGenerationList();
    ui_->Label_dir->clear();
    setWindowTitle(QString::fromUtf8(kTitle));
    // No warning is shown when the user asked to close during the search.
    if (!complete && !closeWanted_) {
        host_.Dialogs().Message(
            this,
            QStringLiteral(
                "読み込めないフォルダがありました。その中の世代ファイルは一覧にありません。"),
            uishared::BoxIcon::Warning);
    }
}

void TFrmSedTool::ShowGenerationList() {
    ui_->Label_dir->clear();
    ui_->Label_file->clear();
    const bool latest = ui_->RButton1->isChecked();
    ui_->LView1->headerItem()->setText(0, latest ? QStringLiteral("最新の世代ファイル名")
                                                 : QStringLiteral("最新以外の世代ファイル名"));
    host_.ProcessPendingMessages();
    shown_.clear();
    for (const std::string& path : latest ? latest_ : older_)
        shown_.push_back(MakeGenerationEntry(path));
    // The last sort, by key 1, sets the order shown. The host's shared key is set to 1 to match,
    // so the next header click starts from that order.
    SortEntries(shown_, 2);
    SortEntries(shown_, 1);
    host_.SourceSortKey() = 1;
    FillList();
    // Columns are fitted to their content but are never made narrower than the stored widths.
    uishared::look::FitColumnsToContent(*ui_->LView1, storedWidths_);
    // The path column keeps its width whatever the paths: fitted to a deep path it would push
    // the generation number and the other columns out of sight.
    ui_->LView1->setColumnWidth(0, storedWidths_.empty() ? kFormWidths[0] : storedWidths_[0]);
    ShowStatus();
}

void TFrmSedTool::ShowStatus() {
    ui_->SBar1->showMessage(FoundCountText(shown_.size()));
}

void TFrmSedTool::FillList() {
    QTreeWidget& list = *ui_->LView1;
    list.clear();
    QList<QTreeWidgetItem*> items;
    QHash<QString, QIcon> icons;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const GenerationEntry& e = shown_[i];
        auto* item = new QTreeWidgetItem(
            QStringList{e.caption, e.number, e.size, e.type, e.date, e.attributes});
        // The index is stored as qulonglong and read back with toULongLong in SelectedIndex and
        // DeleteAll.
        item->setData(0, kIndexRole, static_cast<qulonglong>(i));
        item->setIcon(0, TypeIcon(e.caption, icons));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // A compressed entry is drawn blue in all six columns.
        if (e.compressed) {
            for (int c = 0; c < kColumns; ++c)
                item->setForeground(c, Qt::blue);
        }
        items.push_back(item);
    }
    list.addTopLevelItems(items);
}

void TFrmSedTool::SortByColumn(int column) {
    int& key = host_.SourceSortKey();
    // SortKeyAfterClick derives the new key from the previous key and the clicked column. The key
    // is written back to the host, so it persists across rebuilds of the list.
    key = SortKeyAfterClick(key, column);
    SortEntries(shown_, key);
    FillList();
}

int TFrmSedTool::SelectedIndex() const {
    QTreeWidgetItem* item = ui_->LView1->currentItem();
    // The current item counts only while it is selected; otherwise the result is -1.
    if (!item || !item->isSelected()) return -1;
    return static_cast<int>(item->data(0, kIndexRole).toULongLong());
}

const GenerationEntry* TFrmSedTool::Selected() const {
    const int index = SelectedIndex();
    // The pointer is into shown_ and must not be kept past a change to the list.
    return index < 0 ? nullptr : &shown_[static_cast<std::size_t>(index)];
}

void TFrmSedTool::ShowSelectedLocation() {
    const GenerationEntry* entry = Selected();
    if (!entry) return;
    const QFileInfo base(entry->caption);
    // The caption's folder is shown with a trailing '/', elided to a fixed 563 pixels rather than
    // the label's width as in Search.
    ui_->Label_dir->setText(Elided(*ui_->Label_dir, base.path() + QLatin1Char('/'), 563));
    ui_->Label_file->setText(base.fileName());
}

void TFrmSedTool::RemoveShown(int index) {
    // Erasing shifts the indices of the later rows, and FillList writes every row's index again so
    // they match.
    shown_.erase(shown_.begin() + index);
    FillList();
}

void TFrmSedTool::ReportFailure(const QString& what,
                                const std::vector<std::pair<std::string, int>>& failed) {
    QString text = what;
    for (const auto& [path, error] : failed) {
        // Each failed path adds a line of the form "path: error text" below the heading.
        text += QLatin1Char('\n') + QString::fromStdString(platform::DisplayPath(path)) +
                QStringLiteral(": ") + QString::fromStdString(platform::ErrorText(error));
    }
    host_.Dialogs().Message(this, text, uishared::BoxIcon::Error);
}

void TFrmSedTool::Restore(RestoreMode mode) {
    const int index = SelectedIndex();
    if (index < 0 || busy_) return;
    const std::string path = shown_[static_cast<std::size_t>(index)].path;
    // The base file is written first. If that fails, the error is reported against the base path
    // and nothing is deleted.
    if (const Status copied = CopyToBase(path); !copied) {
        ReportFailure(QStringLiteral("元のファイル名に戻せませんでした。"),
                      {{GenerationBasePath(path), copied.error()}});
        return;
    }
    // KeepGeneration leaves both the generation file and its row in place.
    if (mode == RestoreMode::Replace) {
        // The base file holds the generation now; only the generation file itself is left.
        if (const Status deleted = DeleteGenerationFile(path); !deleted) {
            ReportFailure(QStringLiteral(
                              "元のファイル名に戻しましたが、世代ファイルを削除できませんでした。"),
                          {{path, deleted.error()}});
            return;
        }
    }
    if (mode == RestoreMode::Replace) RemoveShown(index);
    host_.WarnBeep();
    ui_->Label_dir->setText(QStringLiteral("元ファイル名に変換完了しました。"));
    ui_->Label_file->clear();
    // The count changes only in Replace mode, where a row was removed.
    ShowStatus();
    host_.WarnBeep();
}

void TFrmSedTool::DeleteSelected() {
    const int index = SelectedIndex();
    if (index < 0 || busy_) return;
    const std::string path = shown_[static_cast<std::size_t>(index)].path;
    const Status deleted = DeleteGenerationFile(path);
    if (!deleted) {
        ReportFailure(QStringLiteral("世代ファイルを削除できませんでした。"),
                      {{path, deleted.error()}});
        return;
    }
    ui_->Label_dir->setText(QString::fromUtf8(kDeleted));
    RemoveShown(index);
    host_.WarnBeep();
}

void TFrmSedTool::DeleteAll() {
    // Nothing happens when the list is empty or a search is running.
    if (shown_.empty() || busy_) return;
    host_.WarnBeep();
    if (!host_.Dialogs().AskYesNo(
            this, QStringLiteral("リスト内の世代ファイルを削除します。よろしいですか？"),
            uishared::QuestionPosition(*this))) {
        return;
    }
    std::vector<GenerationEntry> kept;
    std::vector<std::pair<std::string, int>> failed;
    // In list order, as the user sees them.
    for (int row = 0; row < ui_->LView1->topLevelItemCount(); ++row) {
        const auto index = ui_->LView1->topLevelItem(row)->data(0, kIndexRole).toULongLong();
        // The index comes from the row's data. Only entries that fail to delete are moved into
        // kept, which then replaces shown_.
        GenerationEntry& entry = shown_[index];
        const Status deleted = DeleteGenerationFile(entry.path);
        if (!deleted) {
            failed.emplace_back(entry.path, deleted.error());
            kept.push_back(std::move(entry));
        }
    }
    // For example, with five shown and two failures, kept holds two entries, which is fewer than
    // five, so some files were deleted.
    const bool anyDeleted = kept.size() < shown_.size();
    shown_ = std::move(kept);
    FillList();
    // An empty list clears the status bar instead of showing a count of zero.
    if (shown_.empty()) {
        ui_->SBar1->clearMessage();
    } else {
        ShowStatus();
    }
    if (anyDeleted) {
        ui_->Label_dir->setText(QString::fromUtf8(kDeleted));
        ui_->Label_file->clear();
    }
    host_.WarnBeep();
    if (!failed.empty())
        ReportFailure(QStringLiteral("削除できなかった世代ファイルがあります。"), failed);
}

void TFrmSedTool::OpenFolder() {
    const GenerationEntry* entry = Selected();
    if (!entry) return;
    // The folder is the parent of the entry's path, not of its caption, and is passed to the host
    // as a local file URL.
    const std::string folder = platform::ParentWithSep(entry->path);
    host_.OpenUrl(QUrl::fromLocalFile(uishared::PathText(folder)));
}

void TFrmSedTool::ShowProperties() {
    const GenerationEntry* entry = Selected();
    if (!entry) return;
    host_.ShowProperties(uishared::PathText(entry->path));
}

}  // namespace hx::tools
