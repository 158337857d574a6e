/*
 * Runs the clipboard history window. The constructor restores the two check boxes, the log name
 * and the window position from the settings store, builds one context menu over the folder list
 * and one over the address list, and connects the clipboard's change signal when a clipboard is
 * given and following is ticked. Each clipboard change reaches ClipboardChanged, which passes the
 * text and a time stamp to the ClipHistory in history_, redraws every view from it with
 * ShowHistory, and may append a record to the host's clip file. Menu actions edit history_
 * directly and then redraw; done writes the settings back before closing.
 */
#include "tools/TFrmClip.h"

#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "common/settings/SettingsStore.h"
#include "common/settings/ToolSettings.h"
#include "common/settings/WindowSettings.h"
#include "engine/listtext/ReportTexts.h"
#include "ui_TFrmClip.h"
#include "uishared/ToolHost.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::tools {

TFrmClip::TFrmClip(uishared::ToolHost& host, QClipboard* clipboard, Clock now)
    : QDialog(host.Window()),
      host_(host),
      now_(now ? std::move(now) : Clock([] { return std::time(nullptr); })),
      ui_(std::make_unique<Ui::TFrmClip>()) {
    ui_->setupUi(this);
    common::SettingsStore& store = host_.Store();
    ui_->ChkClip->setChecked(store.ReadBool(common::usertools::kGetClip, false));
    ui_->ChkCliplog->setChecked(store.ReadBool(common::usertools::kGetCliplog, false));
    ui_->EdtCliplog->setText(
        QString::fromStdString(store.ReadText(common::usertools::kGetEdtCliplog, "HX2000Clp")));
    // The log name starts enabled only when its box is ticked; the toggled connection below keeps
    // it that way afterwards.
    ui_->EdtCliplog->setEnabled(ui_->ChkCliplog->isChecked());
    connect(ui_->ChkCliplog, &QCheckBox::toggled, ui_->EdtCliplog, &QWidget::setEnabled);

    const common::DirectKey position = store.OpenKey(common::kWindowKey);
    // The left value is applied only when a top was stored, so a stored left on its own is
    // ignored. Each move keeps the other coordinate.
    if (Result<std::int32_t> top = position.ReadInteger(common::layout::kClipTop)) {
        move(x(), *top);
        if (Result<std::int32_t> left = position.ReadInteger(common::layout::kClipLeft))
            move(*left, y());
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({ui_->N1, ui_->N2});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui_->N4);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->addActions({ui_->N5, ui_->Delete1});
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(ui_->N7);
    connect(ui_->lstclip, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowMenu(*PopupMenu1, *ui_->lstclip, at); });
    connect(ui_->LvItme, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowMenu(*PopupMenu2, *ui_->LvItme, at); });
    connect(ui_->N1, &QAction::triggered, this, &TFrmClip::AddSelectedFolderToSources);
    connect(ui_->N2, &QAction::triggered, this, [this] {
        // currentRow is -1 when nothing is selected, and the guard keeps removeAt away from that
        // index.
        const int row = ui_->lstclip->currentRow();
        if (row < 0) return;
        history_.folders.removeAt(row);
        ShowHistory();
    });
    connect(ui_->N4, &QAction::triggered, this, [this] {
        history_.folders.clear();
        ShowHistory();
    });
    connect(ui_->N5, &QAction::triggered, this, &TFrmClip::OpenSelectedAddress);
    connect(ui_->LvItme, &QTreeWidget::itemDoubleClicked, this, &TFrmClip::OpenSelectedAddress);
    connect(ui_->Delete1, &QAction::triggered, this, [this] {
        // indexOfTopLevelItem gives -1 for a null current item, so with nothing selected nothing
        // is erased.
        const int row = ui_->LvItme->indexOfTopLevelItem(ui_->LvItme->currentItem());
        if (row < 0) return;
        history_.addresses.erase(history_.addresses.begin() + row);
        ShowHistory();
    });
    connect(ui_->N7, &QAction::triggered, this, [this] {
        history_.addresses.clear();
        ShowHistory();
    });

    // Following starts only here: ticking the box later takes effect at the next start.
    if (clipboard && ui_->ChkClip->isChecked()) {
        // Stored only here, so ClipboardChanged returns at once when the clipboard is not being
        // followed.
        clipboard_ = clipboard;
        connect(clipboard_, &QClipboard::dataChanged, this, &TFrmClip::ClipboardChanged);
    }
}

TFrmClip::~TFrmClip() = default;

void TFrmClip::ShowMenu(QMenu& menu, QWidget& view, const QPoint& at) {
    menu.popup(view.mapToGlobal(at));
}

void TFrmClip::ClipboardChanged() {
    if (!clipboard_) return;
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    // Content without text, and any offer IsSecretOffer accepts, is not recorded at all.
    if (!data || !data->hasText() || IsSecretOffer(*data)) return;
    const QString text = data->text();
    // The memo is the user's to edit: compare with what it shows now, blank lines of the
    // records included.
    const QString shown = ui_->MemoClip->toPlainText();
    // An empty memo becomes an empty list rather than one empty line, because splitting an empty
    // string yields [""].
    history_.memo = shown.isEmpty() ? QStringList() : shown.split(u'\n');
    const QString time = QString::fromStdString(engine::LogTimeText(now_()));
    const ClipHistory::Landed landed = history_.Take(text, time);
    ShowHistory();
    // Only text that lands as Other goes to the file; the other outcomes change only the views.
    if (landed != ClipHistory::Landed::Other) return;
    QFile* file = host_.ClipHistoryFile();
    // A null file skips writing. A failed append is reported in a box, but the entry stays in the
    // history.
    if (file && !AppendClipRecord(*file, ClipHeaderLine(time), text)) {
        host_.Dialogs().Message(host_.Window(), ClipWriteErrorText(file->errorString()),
                                uishared::BoxIcon::Error);
    }
}

void TFrmClip::ShowHistory() {
    const int folderRow = ui_->lstclip->currentRow();
    ui_->lstclip->clear();
    ui_->lstclip->addItems(history_.folders);
    // Keeps the earlier row, clamped to the new last row. For example, row 4 with 3 folders left
    // selects row 2, an empty list gives -1, and no earlier selection stays -1.
    ui_->lstclip->setCurrentRow(std::min(folderRow, int(history_.folders.size()) - 1));
    ui_->LvItme->clear();
    for (const ClipAddress& address : history_.addresses) {
        ui_->LvItme->addTopLevelItem(new QTreeWidgetItem({address.url, address.time}));
    }
    ui_->LvItme->resizeColumnToContents(0);
    ui_->LvItme->resizeColumnToContents(1);
    const QString memo = history_.memo.join(u'\n');
    // Setting the text only when it differs keeps the user's cursor and undo history in the memo,
    // which setPlainText would reset.
    if (ui_->MemoClip->toPlainText() != memo) ui_->MemoClip->setPlainText(memo);
}

void TFrmClip::AddSelectedFolderToSources() {
    QListWidgetItem* item = ui_->lstclip->currentItem();
    if (!item) return;
    // Copies the host's source rows and appends one built from the folder text. After writing them
    // back, it marks the lists modified and refreshes the run actions so that the main window
    // reflects the new source.
    std::vector<common::SourceItemRow> rows = host_.SourceRows();
    rows.push_back(ClipFolderSourceRow(item->text()));
    host_.SetSourceRows(rows);
    host_.MarkListsModified();
    host_.UpdateRunActions();
}

void TFrmClip::OpenSelectedAddress() {
    QTreeWidgetItem* item = ui_->LvItme->currentItem();
    if (!item) return;
    const QString text = item->text(0);
    // Only text that IsOpenableAddress accepts is opened, and it is parsed in strict mode.
    if (IsOpenableAddress(text)) host_.OpenUrl(QUrl(text, QUrl::StrictMode));
}

void TFrmClip::done(int result) {
    common::SettingsStore& store = host_.Store();
    // A failed write is reported by the store itself; the window still closes.
    (void)store.WriteBool(common::usertools::kGetClip, ui_->ChkClip->isChecked());
    (void)store.WriteBool(common::usertools::kGetCliplog, ui_->ChkCliplog->isChecked());
    (void)store.WriteText(common::usertools::kGetEdtCliplog, ui_->EdtCliplog->text().toStdString());
    (void)store.WriteDirectInteger(common::layout::kClipTop, y());
    (void)store.WriteDirectInteger(common::layout::kClipLeft, x());
    // Runs after all five writes, so every way of closing saves the settings first.
    QDialog::done(result);
}

}  // namespace hx::tools
