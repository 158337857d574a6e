/*
 * Runs the unneeded-file deletion tool. Opening a pattern reads it with ReadDeletionPattern and,
 * if it is accepted, runs FindUnneededFiles with hooks that drive the labels, the progress bar,
 * the event pump and the cancel flag. ShowFound then fills LvDel with one row per found file,
 * keeping the path bytes under kPathRole and the destination root in searchedRoot_. Deleting hands
 * the checked rows' paths to DeleteUnneededFiles and drops the rows it reports as removed. busy_
 * blocks the commands while work pumps events, and a close asked for meanwhile is finished once
 * the work returns.
 */
#include "tools/TFrmDel.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QUrl>
#include <algorithm>

#include "common/settings/SettingsStore.h"
#include "common/settings/WindowSettings.h"
#include "engine/listtext/ReportTexts.h"
#include "platform/Paths.h"
#include "tools/TFrmDelOption.h"
#include "tools/deltool/DeletionPattern.h"
#include "tools/deltool/UnneededDeletion.h"
#include "tools/deltool/UnneededSearch.h"
#include "ui_TFrmDel.h"
#include "uishared/PathText.h"
#include "uishared/ToolHost.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/HelpService.h"
#include "uishared/look/ColumnFit.h"
#include "uishared/look/ToolBarNames.h"

namespace hx::tools {

namespace {

// Column 0 shows DisplayPath's form of the path; the path's own bytes are kept under this role,
// and RowPath reads them back for deletion and opening.
constexpr int kPathRole = Qt::UserRole;
constexpr int kHelpContext = 10042;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The list of paths in a box, at most a screenful.
QString PathLines(const std::vector<std::pair<std::string, std::string>>& failed) {
    QString text;
    // Shows at most 20 lines. With 25 failures, 20 are listed and a last line counts the other 5.
    const std::size_t shown = std::min<std::size_t>(failed.size(), 20);
    for (std::size_t i = 0; i < shown; ++i) {
        text += QLatin1Char('\n') + Text(platform::DisplayPath(failed[i].first)) +
                QStringLiteral(": ") + Text(failed[i].second);
    }
    if (failed.size() > shown) text += QStringLiteral("\nほか %1 個").arg(failed.size() - shown);
    return text;
}

}  // namespace

TFrmDel::TFrmDel(uishared::ToolHost& host, QWidget* parent)
    : QDialog(parent), host_(host), ui_(std::make_unique<Ui::TFrmDel>()) {
    ui_->setupUi(this);
    Ui::TFrmDel& ui = *ui_;
    QStyle& style = *QApplication::style();
    ui.TBPatOpen->setIcon(style.standardIcon(QStyle::SP_DialogOpenButton));
    ui.TBDelFile->setIcon(style.standardIcon(QStyle::SP_TrashIcon));
    ui.TBDelOption->setIcon(style.standardIcon(QStyle::SP_FileDialogDetailedView));
    ui.ToolButton5->setIcon(style.standardIcon(QStyle::SP_DirOpenIcon));
    ui.ToolButton3->setIcon(style.standardIcon(QStyle::SP_MessageBoxQuestion));
    ui.ToolButton4->setIcon(style.standardIcon(QStyle::SP_DialogCloseButton));
    ui.TBar1->addAction(ui.TBPatOpen);
    ui.TBar1->addSeparator();
    ui.TBar1->addActions({ui.TBDelFile, ui.TBDelOption, ui.ToolButton5});
    ui.TBar1->addSeparator();
    ui.TBar1->addActions({ui.ToolButton3, ui.ToolButton4});
    uishared::look::NameToolBarButtons(*this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(ui.N1);
    // The size column is right-aligned in the header to match the rows aligned in ShowFound.
    ui.LvDel->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);

    // Connects an action's triggered signal to either a member pointer or a lambda, so each
    // command fits on one line.
    auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(ui.TBPatOpen, &TFrmDel::TBPatOpenClick);
    on(ui.TBDelFile, &TFrmDel::TBDelFileClick);
    on(ui.TBDelOption, &TFrmDel::TBDelOptionClick);
    on(ui.ToolButton5, &TFrmDel::OpenSelectedFolder);
    on(ui.N1, &TFrmDel::OpenSelectedFolder);
    on(ui.ToolButton3, [this] { host_.Help().ShowHelp(this, kHelpContext); });
    // close() ends up in done, so closing during work turns into a cancel instead.
    on(ui.ToolButton4, [this] { close(); });
    connect(ui.LvDel, &QTreeWidget::itemDoubleClicked, this, &TFrmDel::OpenSelectedFolder);
    connect(ui.LvDel, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area reports the menu position in its viewport's coordinates, so the mapping
        // starts from the viewport.
        PopupMenu1->popup(ui_->LvDel->viewport()->mapToGlobal(at));
    });
    ReadToolBarPlace();
}

TFrmDel::~TFrmDel() = default;

std::unique_ptr<QDialog> TFrmDel::Make(uishared::ToolHost& host) {
    return std::make_unique<TFrmDel>(host, host.Window());
}

std::string TFrmDel::RowPath(const QTreeWidgetItem& item) {
    // A row without stored bytes gives an empty string.
    return item.data(0, kPathRole).toByteArray().toStdString();
}

void TFrmDel::ReadToolBarPlace() {
    // The bar stays at the top of its frame: the stored place is read as the window always
    // read it, and nothing but that place can be applied here.
    const common::DirectKey key = host_.Store().OpenKey(common::kWindowKey);
    if (!key.ReadInteger(common::layout::kDelTBar1Top)) return;
    (void)key.ReadInteger(common::layout::kDelTBar1Left);
}

// Saves both the window's and the tool bar's place; ReadToolBarPlace reads the bar's place back.
void TFrmDel::SaveWindowValues() {
    common::SettingsStore& store = host_.Store();
    (void)store.WriteDirectInteger(common::layout::kDelTop, y());
    (void)store.WriteDirectInteger(common::layout::kDelLeft, x());
    (void)store.WriteDirectInteger(common::layout::kDelTBar1Top, ui_->TBar1->y());
    (void)store.WriteDirectInteger(common::layout::kDelTBar1Left, ui_->TBar1->x());
}

void TFrmDel::done(int result) {
    // While work runs, a close only requests a cancel and records the wish. The handler running
    // the work checks closeWanted_ after the work returns and calls done again.
    if (busy_) {
        host_.SetCancelRequested(true);
        closeWanted_ = true;
        return;
    }
    SaveWindowValues();
    QDialog::done(result);
}

void TFrmDel::SetBusy(bool busy) {
    // Each SetBusy(true) in Search and TBDelFileClick is matched by SetBusy(false), which keeps
    // Qt's override cursor stack balanced. Help and close stay enabled so that a run can still be
    // stopped.
    busy_ = busy;
    for (QAction* action : {ui_->TBPatOpen, ui_->TBDelFile, ui_->TBDelOption})
        action->setEnabled(!busy);
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void TFrmDel::TBPatOpenClick() {
    if (busy_) return;
    host_.ProcessPendingMessages();
    uishared::FileRequest request;
    request.owner = this;
    request.filter = QStringLiteral("パターンファイル (*.hxp)");
    const QStringList chosen = host_.Dialogs().ChooseOpenFiles(request);
    if (chosen.isEmpty()) return;
    const QString name = QFileInfo(chosen.front()).fileName();
    // Drops the last four characters, the ".hxp" of the filter; for example, "daily.hxp" shows as
    // "daily".
    setWindowTitle(QStringLiteral("Hozonix2000 - 不要ファイル削除ツール(") +
                   name.left(name.size() - 4) + QLatin1Char(')'));
    Search(uishared::PathBytes(chosen.front()));
    // The search pumped events, so a close asked for during it is carried out here.
    if (closeWanted_) done(QDialog::Rejected);
}

void TFrmDel::Search(const std::string& patternFile) {
    const DeletionPatternRead read = ReadDeletionPattern(patternFile);
    // A refused pattern leaves the list as it was. treeNotKept gets a beep and a plain box; any
    // other refusal gets an error box.
    if (!read.refusal.empty()) {
        if (read.treeNotKept) {
            host_.WarnBeep();
            host_.Dialogs().Message(this, Text(read.refusal));
        } else {
            host_.Dialogs().Message(this, Text(read.refusal), uishared::BoxIcon::Error);
        }
        return;
    }
    ui_->LvDel->clear();
    // Cleared before the run, so a cancel left over from earlier work does not stop this search.
    host_.SetCancelRequested(false);
    SetBusy(true);
    DeletionHooks hooks;
    hooks.phase = [this](const char* text) { ui_->Label2->setText(QString::fromUtf8(text)); };
    hooks.detail = [this](const std::string& path) {
        ui_->Label3->setText(Text(platform::DisplayPath(path)));
    };
    hooks.progressMaximum = [this](int maximum) {
        // The maximum is at least 1, because a 0..0 range would turn QProgressBar into a busy
        // indicator.
        ui_->ProBar1->setRange(0, std::max(maximum, 1));
        ui_->ProBar1->setValue(0);
        ui_->ProBar1->setVisible(true);
    };
    hooks.progress = [this](int position) { ui_->ProBar1->setValue(position); };
    // Pumping keeps the window responsive and lets a close reach the cancel flag that the
    // cancelled hook polls.
    hooks.pump = [this] { host_.ProcessPendingMessages(); };
    hooks.cancelled = [this] { return host_.CancelRequested(); };
    const UnneededSearch search = FindUnneededFiles(read.pattern, hooks);
    ui_->ProBar1->setValue(0);
    ui_->ProBar1->setVisible(false);
    SetBusy(false);
    ShowFound(search);
}

void TFrmDel::ShowFound(const UnneededSearch& search) {
    // On a refusal or a cancel the list stays empty from Search's clear, and searchedRoot_ keeps
    // its earlier value.
    if (!search.refusal.empty()) {
        ui_->Label2->clear();
        ui_->Label3->clear();
        host_.Dialogs().Message(this, Text(search.refusal), uishared::BoxIcon::Error);
        return;
    }
    if (search.cancelled) {
        ui_->Label2->setText(QStringLiteral("検索を中止しました。"));
        ui_->Label3->clear();
        return;
    }
    // Recorded only for a finished search; deletion passes this root along with the paths.
    searchedRoot_ = search.destinationRoot;
    QList<QTreeWidgetItem*> items;
    for (const UnneededFile& file : search.files) {
        auto* item = new QTreeWidgetItem(QStringList{Text(platform::DisplayPath(file.path)),
                                                     Text(engine::ThousandsText(file.size)),
                                                     Text(engine::LogTimeText(file.modified))});
        item->setData(0, kPathRole, QByteArray::fromStdString(file.path));
        // Generations are kept on purpose by the backup: the user checks them if they should go.
        item->setCheckState(0, file.generation ? Qt::Unchecked : Qt::Checked);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items.push_back(item);
    }
    ui_->LvDel->addTopLevelItems(items);
    // Whole paths, sizes and times; the list scrolls sideways when they are wider.
    uishared::look::FitColumnsToContent(*ui_->LvDel);
    ui_->Label2->setText(QStringLiteral("検索終了"));
    ui_->Label3->setText(
        QStringLiteral("不要と思われるファイルの数 %1 個").arg(search.files.size()));
    // Both warnings share one box, skipped sources first with one path per line, then a blank
    // line, then the note about the destination.
    QString warnings;
    if (!search.skippedSources.empty()) {
        warnings += QStringLiteral(
            "次のバックアップ元は見つからないか、すべては読めませんでした。"
            "そのバックアップ先のファイルは一覧にしていません。");
        for (const std::string& source : search.skippedSources)
            warnings += QLatin1Char('\n') + Text(platform::DisplayPath(source));
    }
    if (search.destinationIncomplete) {
        if (!warnings.isEmpty()) warnings += QStringLiteral("\n\n");
        warnings += QStringLiteral(
            "バックアップ先に読めないフォルダがありました。その中のファイルは一覧にしていません。");
    }
    if (!warnings.isEmpty()) host_.Dialogs().Message(this, warnings, uishared::BoxIcon::Warning);
}

void TFrmDel::TBDelFileClick() {
    if (busy_) return;
    // The options are read before the question, so the labels and the log name match what was
    // stored when the user answered.
    const DeletionOptions options = ReadDeletionOptions(host_.Store());
    host_.WarnBeep();
    const bool yes = host_.Dialogs().AskYesNo(this, QStringLiteral("不要ファイルを削除しますか？"));
    QTreeWidget& list = *ui_->LvDel;
    // A "no" or an empty list stops here. A list with nothing checked still goes on, with no
    // paths.
    if (!yes || list.topLevelItemCount() == 0) return;
    std::vector<std::string> paths;
    // rows runs in parallel with paths, so an index in the outcome names both the file and its
    // row.
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        paths.push_back(RowPath(*item));
        rows.push_back(item);
    }
    ui_->Label2->setText(options.BlRecycle ? QStringLiteral("ごみ箱に移動するファイル準備中...")
                                           : QStringLiteral("不要ファイル削除中..."));
    DeletionSteps steps;
    steps.detail = [this](const std::string& path) {
        ui_->Label3->setText(Text(platform::DisplayPath(path)));
    };
    steps.pump = [this] { host_.ProcessPendingMessages(); };
    steps.confirmTrash = [this](std::size_t count) {
        return host_.Dialogs().AskYesNo(
            this, QStringLiteral("これらの %1 個の項目をごみ箱に移動しますか？").arg(count));
    };
    steps.now = now_;
    SetBusy(true);
    // The log path is the data folder's bytes, then RecycleLogName, then ".log", with no separator
    // added.
    const DeletionOutcome outcome = DeleteUnneededFiles(
        paths, searchedRoot_, options,
        uishared::PathBytes(host_.DataFolder()) + options.RecycleLogName + ".log", steps);
    SetBusy(false);
    // When the log cannot be opened, the message says nothing was deleted, and the list is left
    // untouched.
    if (!outcome.logFailure.empty()) {
        ui_->Label2->clear();
        ui_->Label3->clear();
        host_.Dialogs().Message(
            this,
            QStringLiteral("削除履歴のログファイルを開けないため、削除しませんでした。\n") +
                Text(outcome.logFailure),
            uishared::BoxIcon::Error);
        return;
    }
    ui_->Label2->setText(QStringLiteral("不要ファイルリスト更新中..."));
    // Each index in removed points into rows, and deleting a QTreeWidgetItem also takes it out of
    // the list. Failed files keep their rows.
    for (auto it = outcome.removed.rbegin(); it != outcome.removed.rend(); ++it)
        delete rows[*it];
    ui_->Label2->setText(QStringLiteral("削除完了"));
    ui_->Label3->setText(QStringLiteral("削除したファイル数 %1 個").arg(outcome.removed.size()));
    if (!outcome.failed.empty()) {
        const QString head = options.BlRecycle
                                 ? QStringLiteral("ごみ箱に移動できなかったファイルがあります。")
                                 : QStringLiteral("削除できなかったファイルがあります。");
        host_.Dialogs().Message(
            this,
            head + QStringLiteral("ファイルと一覧はそのままです。") + PathLines(outcome.failed),
            uishared::BoxIcon::Error);
    }
    // A close asked for while deleting is carried out only after the list and the messages are
    // updated.
    if (closeWanted_) done(QDialog::Rejected);
}

void TFrmDel::TBDelOptionClick() {
    if (busy_) return;
    TFrmDelOption options(host_, this);
    // The options window opens offset by 45 and 20 pixels from this window's position.
    options.move(pos() + QPoint(45, 20));
    host_.Dialogs().RunModal(options);
}

void TFrmDel::OpenSelectedFolder() {
    QTreeWidgetItem* item = ui_->LvDel->currentItem();
    // The item must be selected as well as current, since a current item can remain after its
    // selection is cleared.
    if (!item || !item->isSelected()) return;
    // Opens the folder containing the file, not the file itself.
    const std::string folder = platform::ParentWithSep(RowPath(*item));
    host_.OpenUrl(QUrl::fromLocalFile(uishared::PathText(folder)));
}

}  // namespace hx::tools
