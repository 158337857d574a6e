#include "uishared/folderdlg/FolderBrowseDialog.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace hx::uishared {

FolderBrowseDialog::FolderBrowseDialog(QWidget* parent, const QString& title, const QString& root)
    : QDialog(parent),
      root_(root),
      title_(new QLabel(title, this)),
      tree_(new QTreeView(this)),
      model_(new QFileSystemModel(this)),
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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(tree_, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons_);
    resize(360, 420);

    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderBrowseDialog::OnCurrentChanged);
}

void FolderBrowseDialog::SelectFolder(const QString& path) {
    QModelIndex index = model_->index(path);
    if (!index.isValid()) return;
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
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

void FolderBrowseDialog::OnCurrentChanged() {
    QString showText;
    OkState ok = OkState::Default;
    if (handler_) handler_(SelectedFolder(), showText, ok);
    status_->setText(showText);
    if (ok != OkState::Default) {
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(ok == OkState::Enabled);
    }
}

}  // namespace hx::uishared
