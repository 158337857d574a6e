/*
 * Runs a three-step wizard over a BackupWizard that starts from copies of the host's source and
 * destination rows. The wizard holds the state. The dialog rebuilds its source list from
 * wizard_.Sources() after every change and shows the panel for wizard_.Step(), which runs from 0
 * to 2. Check boxes, additions and removals go to the wizard by row index, so the view's row order
 * must match the wizard's order. The two folder choosers share browseFolder_ for the last folder
 * picked. Only Finish hands the edited rows back to the host.
 */
#include "tools/TFrmWiz.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>

#include "platform/Attributes.h"
#include "tools/CheckedEntryLook.h"
#include "ui_TFrmWiz.h"
#include "uishared/ToolHost.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::tools {

namespace {

// The list has eight columns: the path, then seven setting columns that stay hidden.
constexpr int kHiddenColumns = 7;

QString PathText(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

QString Flag(bool on) {
    // The text of a flag column, filled from a row's switches in ShowSources.
    return QString::fromLatin1(common::TrueFalseText(on));
}

// A source that is missing is not compressed: it keeps the list's colour, as in the main
// window's source list the rows come from.
void ShowSourceLook(QTreeWidgetItem& item) {
    // Turns the shown path back into local bytes to test whether the file is compressed.
    ShowCheckedEntryLook(item,
                         platform::IsCompressed(QFile::encodeName(item.text(0)).toStdString()));
}

}  // namespace

TFrmWiz::TFrmWiz(uishared::ToolHost& host)
    : QDialog(host.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      host_(host),
      ui_(std::make_unique<Ui::TFrmWiz>()),
      wizard_(host.SourceRows(), host.DestinationRows()) {
    ui_->setupUi(this);
    // Locks the dialog to the size the form was designed at.
    setFixedSize(size());
    QHeaderView* header = ui_->LView_Bitem->header();
    // 460 pixels for the path column, the only one shown.
    header->resizeSection(0, 460);
    // The item settings hold logins and keys: their columns can never be shown.
    for (int column = 1; column <= kHiddenColumns; ++column)
        header->hideSection(column);
    header->setSectionsMovable(false);
    // Hidden until ShowStep reaches the last step.
    ui_->BtnEnd->hide();

    connect(ui_->SpbForder, &QToolButton::clicked, this, &TFrmWiz::ChooseSourceFolder);
    connect(ui_->SpbFile, &QToolButton::clicked, this, &TFrmWiz::ChooseSourceFile);
    connect(ui_->BtnAdd, &QPushButton::clicked, this, &TFrmWiz::AddSource);
    connect(ui_->BtnDel, &QPushButton::clicked, this, [this] {
        // Uses the index of the current row, or -1 when no row is current.
        wizard_.RemoveSource(
            ui_->LView_Bitem->indexOfTopLevelItem(ui_->LView_Bitem->currentItem()));
        ShowSources();
    });
    connect(ui_->LView_Bitem, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) {
                // Only column 0 carries a check box.
                if (column != 0) return;
                const bool checked = item->checkState(0) == Qt::Checked;
                wizard_.SetChecked(ui_->LView_Bitem->indexOfTopLevelItem(item), checked);
                // ShowSourceLook edits the item, which would emit itemChanged and re-enter this
                // handler.
                const QSignalBlocker quiet(ui_->LView_Bitem);
                ShowSourceLook(*item);
            });
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &TFrmWiz::ChooseDestination);
    connect(ui_->BtnNext, &QPushButton::clicked, this, &TFrmWiz::NextStep);
    connect(ui_->BtnBack, &QPushButton::clicked, this, &TFrmWiz::PreviousStep);
    connect(ui_->BtnEnd, &QPushButton::clicked, this, &TFrmWiz::Finish);
    connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The destination list shows at most one entry, the wizard's destination.
    if (!wizard_.Destination().isEmpty()) ui_->LstWizAfter->addItem(wizard_.Destination());
    ShowSources();
    ShowStep();
    // Centres the dialog over the main window's place on the desktop.
    CentreOver(host_.Window());
}

void TFrmWiz::CentreOver(const QWidget* window) {
    if (!window) return;
    // The command minimises the main window first: its place on the desktop still stands.
    // `move` places the frame, so allow for a title bar as high as the main window's.
    const QRect over = window->geometry();
    // geometry() is the client area, while pos() is the frame's corner, so their difference is the
    // frame offset. Example: geometry at (100,130) and 800x600, pos (92,100), and a 400x300 dialog
    // whose rect centre is (199,149). The centre is (500,430), and the dialog moves to (500-199-8,
    // 430-149-30) = (293,251).
    move(over.center() - rect().center() - (over.topLeft() - window->pos()));
}

TFrmWiz::~TFrmWiz() = default;

void TFrmWiz::ShowSources() {
    QTreeWidget& list = *ui_->LView_Bitem;
    // Blocks signals so that rebuilding the list does not send each check state back to the wizard
    // as an itemChanged.
    const QSignalBlocker quiet(list);
    // Remembers the current row by index. After a removal, the same index is chosen again if it
    // still exists.
    const int current = list.indexOfTopLevelItem(list.currentItem());
    list.clear();
    QFileIconProvider icons;
    for (const common::SourceItemRow& row : wizard_.Sources()) {
        const QString path = PathText(row.path);
        // Names, passwords and keys stay in the wizard's rows, never in the view's texts.
        auto* item = new QTreeWidgetItem({path, Flag(row.SrcNetLogin), Flag(row.SrcNetDisconnect),
                                          QString(), QString(), Flag(row.cryptOn),
                                          QString::number(row.cryptMode), QString()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
        // The icon comes from the file system for the shown path.
        item->setIcon(0, icons.icon(QFileInfo(path)));
        list.addTopLevelItem(item);
        ShowSourceLook(*item);
    }
    if (current >= 0 && current < list.topLevelItemCount()) {
        list.setCurrentItem(list.topLevelItem(current));
    }
}

void TFrmWiz::ShowStep() {
    const int step = wizard_.Step();
    ui_->Panels->setCurrentIndex(step);
    ui_->BtnBack->setEnabled(step > 0);
    // Next is offered on steps 0 and 1. The last step shows the end button in its place.
    ui_->BtnNext->setVisible(step < 2);
    ui_->BtnEnd->setVisible(step == 2);
    (step == 2 ? ui_->BtnEnd : ui_->BtnNext)->setDefault(true);
}

bool TFrmWiz::BrowseFolder(const QString& title, const QString& start) {
    uishared::TSHBrowseForFolderEx browse(this, host_.Dialogs());
    browse.Caption = title;
    browse.SelectFolder = uishared::TSelectFolder::sfManual;
    browse.SelectFolderName = start;
    QString selected;
    // Keeps the last path the browser reported. An empty path counts as no choice.
    browse.OnSelectionChanged = [&selected](auto&, auto&, const QString& path, auto&, auto&) {
        selected = path;
    };
    const bool chosen = browse.Execute() && !selected.isEmpty();
    if (!selected.isEmpty()) browseFolder_ = selected;
    return chosen;
}

void TFrmWiz::ChooseSourceFolder() {
    if (BrowseFolder(QStringLiteral("バックアップ元のフォルダを選択"), ui_->EdtAdd->text())) {
        // The chosen folder is put into the add field through SourceFolderText rather than as
        // picked. The source is only added when the add button is pressed.
        ui_->EdtAdd->setText(SourceFolderText(browseFolder_));
    }
}

void TFrmWiz::ChooseSourceFile() {
    uishared::FileRequest request;
    request.owner = this;
    request.filter = QStringLiteral("すべてのファイル (*)");
    const QStringList files = host_.Dialogs().ChooseOpenFiles(request);
    // Only the first chosen file is used.
    if (!files.isEmpty()) ui_->EdtAdd->setText(files.front());
}

void TFrmWiz::AddSource() {
    const QString path = ui_->EdtAdd->text();
    // A duplicate path is not added a second time. The list is rebuilt either way.
    if (wizard_.AddSource(path) == BackupWizard::Added::Duplicate) {
        host_.WarnBeep();
        host_.Dialogs().Message(this, path + QStringLiteral(" は既に登録されてます。"));
    }
    ShowSources();
}

void TFrmWiz::ChooseDestination() {
    const QListWidgetItem* shown = ui_->LstWizAfter->item(0);
    if (!BrowseFolder(QStringLiteral("バックアップ先のフォルダ選択"),
                      shown ? shown->text() : QString())) {
        return;
    }
    wizard_.ChooseDestination(browseFolder_);
    ui_->LstWizAfter->clear();
    ui_->LstWizAfter->addItem(browseFolder_);
}

void TFrmWiz::NextStep() {
    // A value from Next is the reason the step cannot advance. The step and its panel then stay
    // where they are.
    if (const std::optional<QString> refusal = wizard_.Next()) {
        host_.WarnBeep();
        host_.Dialogs().Message(this, *refusal);
        return;
    }
    ShowStep();
}

void TFrmWiz::PreviousStep() {
    wizard_.Back();
    ShowStep();
}

void TFrmWiz::Finish() {
    // Only here do the host's lists change. The destinations come from the wizard's finished list,
    // not from its single chosen folder.
    host_.SetSourceRows(wizard_.Sources());
    host_.SetDestinationRows(wizard_.FinishedDestinations());
    host_.MarkListsModified();
    host_.UpdateRunActions();
    accept();
}

}  // namespace hx::tools
