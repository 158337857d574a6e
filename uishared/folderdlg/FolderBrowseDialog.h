#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QDialogButtonBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

namespace hx::uishared {

// The modal folder tree that the folder-browse component shows: a title above the tree, a
// status line below it and OK / Cancel. Every change of the selected folder is reported,
// and the report may set the status line and force OK on or off.
class FolderBrowseDialog : public QDialog {
    Q_OBJECT
public:
    enum class OkState { Default, Enabled, Disabled };
    // (selected folder's path, status text to show, OK state); both start empty / Default.
    using SelectionHandler = std::function<void(const QString&, QString&, OkState&)>;

    FolderBrowseDialog(QWidget* parent, const QString& title, const QString& root);

    void SetSelectionHandler(SelectionHandler handler) { handler_ = std::move(handler); }
    // Selects the folder (it must lie below the root); fires the selection report.
    void SelectFolder(const QString& path);

    QString SelectedFolder() const;
    QString StatusText() const;
    bool OkEnabled() const;
    QString RootFolder() const { return root_; }

private:
    void OnCurrentChanged();

    QString root_;
    QLabel* title_;
    QTreeView* tree_;
    QFileSystemModel* model_;
    QLabel* status_;
    QDialogButtonBox* buttons_;
    SelectionHandler handler_;
};

}  // namespace hx::uishared
