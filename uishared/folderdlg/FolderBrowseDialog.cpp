/*
 * Modal folder chooser over a QFileSystemModel rooted at one folder, showing folders only in a
 * single-column tree with a path field, a status line and OK/Cancel. Each change of the current
 * item copies its path into the field and passes it to the selection handler, whose status text
 * and OK state are applied. Accepting first turns typed text into a folder through TypedFolderPath
 * and the root check, and reports a refusal through DialogService.
 */
#include "uishared/folderdlg/FolderBrowseDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "uishared/dialogs/DialogService.h"

namespace hx::uishared {

namespace {

// The root is cleaned but the path is not, so callers pass cleaned paths. The added '/' keeps
// siblings out: root "/home/a" admits "/home/a/b" but not "/home/ab". A root of "/" admits every
// path.
bool LiesBelow(const QString& path, const QString& root) {
    const QString base = QDir::cleanPath(root);
    return base == QLatin1String("/") || path == base || path.startsWith(base + '/');
}

}  // namespace

QString TypedFolderPath(const QString& typed, const QString& selected) {
    QString path = typed.trimmed();
    // Only a bare "~" or "~/..." is the home folder: "~/docs" becomes the home path plus "/docs",
    // while "~other" stays a relative name.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
        path.replace(0, 1, QDir::homePath());
    }
    // A relative name resolves against the selected folder: "sub/.." typed with "/home/a" selected
    // gives "/home/a/sub/..", which is cleaned to "/home/a".
    if (QDir::isRelativePath(path)) path = QDir(selected).absoluteFilePath(path);
    return QDir::cleanPath(path);
}

FolderBrowseDialog::FolderBrowseDialog(QWidget* parent, const QString& title, const QString& root,
                                       DialogService& dialogs)
    : QDialog(parent),
      root_(root),
      dialogs_(dialogs),
      title_(new QLabel(title, this)),
      tree_(new QTreeView(this)),
      model_(new QFileSystemModel(this)),
      path_(new QLineEdit(this)),
      status_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(tr("フォルダの参照"));
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    // Hidden folders too: on Linux much worth backing up lives in dot-folders.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::Drives);
    model_->setReadOnly(true);
    model_->setRootPath(root_);
    tree_->setModel(model_);
    tree_->setRootIndex(model_->index(root_));
    for (int column = 1; column < model_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->header()->hide();

    auto* pathLabel = new QLabel(tr("フォルダ(&F):"), this);
    pathLabel->setBuddy(path_);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(path_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(tree_, 1);
    layout->addLayout(pathRow);
    layout->addWidget(status_);
    layout->addWidget(buttons_);
    resize(400, 440);

    connect(buttons_, &QDialogButtonBox::accepted, this, &FolderBrowseDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderBrowseDialog::OnCurrentChanged);
    // The model lists folders as they are read, in no fixed order, after the selection was
    // set: the selected folder is brought into view again as each folder above it comes in,
    // until another folder is selected.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        const QString current = SelectedFolder();
        // Stops once the selection has moved away from the folder that SelectFolder chose, so a
        // late load never drags the view back.
        if (current.isEmpty() || current != revealing_) return;
        if (current == loaded || LiesBelow(current, loaded)) {
            tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
        }
    });
}

void FolderBrowseDialog::SelectFolder(const QString& path) {
    QModelIndex index = model_->index(path);
    // A path the model gives no valid index for leaves the selection and revealing_ as they were.
    // Otherwise setCurrentIndex runs OnCurrentChanged through currentChanged.
    if (!index.isValid()) return;
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    revealing_ = SelectedFolder();
}

QString FolderBrowseDialog::SelectedFolder() const {
    QModelIndex index = tree_->currentIndex();
    return index.isValid() ? model_->filePath(index) : QString();
}

QString FolderBrowseDialog::StatusText() const {
    return status_->text();
}

bool FolderBrowseDialog::OkEnabled() const {
    return buttons_->button(QDialogButtonBox::Ok)->isEnabled();
}

void FolderBrowseDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a tree with its size can put the selected folder in the middle of its view.
    QTimer::singleShot(0, this, [this] {
        if (tree_->currentIndex().isValid()) {
            tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
        }
    });
}

void FolderBrowseDialog::accept() {
    // The typed path comes first because taking it can move the selection, and the handler that
    // then runs may switch OK off before OkEnabled is read. A refused path returns after its box
    // and the dialog stays open.
    if (!TakeTypedPath() || !OkEnabled() || SelectedFolder().isEmpty()) return;
    QDialog::accept();
}

void FolderBrowseDialog::OnCurrentChanged() {
    path_->setText(SelectedFolder());
    QString showText;
    OkState ok = OkState::Default;
    // The handler starts from an empty status text and Default. With no handler, the status line
    // is cleared.
    if (handler_) handler_(SelectedFolder(), showText, ok);
    status_->setText(showText);
    // Default leaves OK as the last report set it; it is not reset to enabled.
    if (ok != OkState::Default) {
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(ok == OkState::Enabled);
    }
}

bool FolderBrowseDialog::TakeTypedPath() {
    // There is nothing to take when the field is blank or still shows the selected path, so accept
    // goes on with the current selection.
    if (path_->text().trimmed().isEmpty() || path_->text() == SelectedFolder()) return true;
    const QString path = TypedFolderPath(path_->text(), SelectedFolder());
    const QFileInfo info(path);
    QString why;
    if (!info.exists()) {
        why = tr("フォルダ「%1」は見つかりません。\nフォルダのパスを確認してください。").arg(path);
    } else if (!info.isDir()) {
        why = tr("「%1」はフォルダではありません。\nフォルダのパスを入力してください。").arg(path);
    } else if (!LiesBelow(path, root_)) {
        why = tr("フォルダ「%1」はここでは選べません。\n「%2」の中のフォルダを指定してください。")
                  .arg(path, root_);
    } else {
        SelectFolder(path);
        // SelectFolder may not select the path, because the model may give it no valid index. The
        // selection is therefore compared with the path, and a mismatch counts as unopenable.
        if (SelectedFolder() == path) return true;
        why = tr("フォルダ「%1」を開けません。\nフォルダのパスを確認してください。").arg(path);
    }
    BoxRequest request;
    request.owner = this;
    request.text = why;
    request.icon = BoxIcon::Warning;
    dialogs_.ShowBox(request);
    // Focus returns to the field with its text selected, so the user can type over the rejected
    // path.
    path_->setFocus();
    path_->selectAll();
    return false;
}

}  // namespace hx::uishared
