#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QDialogButtonBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QTreeView;

namespace hx::uishared {

class DialogService;

// The modal folder tree that the folder-browse component shows: a title above the tree, a
// path field that follows the selection and takes a typed path, a status line and OK /
// Cancel. Every change of the selected folder is reported, and the report may set the status
// line and force OK on or off.
class FolderBrowseDialog : public QDialog {
    Q_OBJECT
public:
    enum class OkState { Default, Enabled, Disabled };
    // (selected folder's path, status text to show, OK state); both start empty / Default.
    using SelectionHandler = std::function<void(const QString&, QString&, OkState&)>;

    // `dialogs` says why a typed path cannot be taken.
    FolderBrowseDialog(QWidget* parent, const QString& title, const QString& root,
                       DialogService& dialogs);

    void SetSelectionHandler(SelectionHandler handler) { handler_ = std::move(handler); }
    // Selects the folder (it must lie below the root); fires the selection report.
    void SelectFolder(const QString& path);

    QString SelectedFolder() const;
    QString StatusText() const;
    bool OkEnabled() const;
    QString RootFolder() const { return root_; }
    QLineEdit& PathField() const { return *path_; }

    // OK and Enter: a path typed into the field is selected first; one that is no folder
    // below the root is named in a box and the dialog stays open.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnCurrentChanged();
    bool TakeTypedPath();

    QString root_;
    DialogService& dialogs_;
    QLabel* title_;
    QTreeView* tree_;
    QFileSystemModel* model_;
    QLineEdit* path_;
    QLabel* status_;
    QDialogButtonBox* buttons_;
    SelectionHandler handler_;
    QString revealing_;  // the folder selected by the program, kept in view while it loads
};

// The folder a path typed into the browser stands for: "~" is the home folder, a relative
// path lies below `selected`; the result is cleaned ("." and ".." resolved, no closing "/").
QString TypedFolderPath(const QString& typed, const QString& selected);

}  // namespace hx::uishared
