#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class TFrmNewDir;
}

namespace hx::uishared {
class DialogService;
class TSHBrowseForFolderEx;
}  // namespace hx::uishared
namespace hx::mainwin {

// The new-folder dialog of the destination editor: the user types a full path (the helper
// browse fills in a folder to type after), and the folder is made with every missing level.
// Only a folder that exists afterwards is handed back.
class TFrmNewDir : public QDialog {
    Q_OBJECT
public:
    TFrmNewDir(QWidget* parent, uishared::DialogService& dialogs, std::function<void()> warnBeep);
    ~TFrmNewDir() override;

    Ui::TFrmNewDir& ui() { return *ui_; }
    uishared::TSHBrowseForFolderEx& SHBrowseForFolder() { return *browse_; }
    // The folder made, for the item editor; empty when none was.
    const QString& NewFolderPath() const { return newFolderPath_; }

    void Spb_AfterClick();
    void Spb_MkdirClick();

private:
    void Fail(const QString& text);

    std::unique_ptr<Ui::TFrmNewDir> ui_;
    uishared::DialogService& dialogs_;
    std::function<void()> warnBeep_;
    std::unique_ptr<uishared::TSHBrowseForFolderEx> browse_;
    QString PickedFolder;  // the folder last reported by the browse dialog
    QString newFolderPath_;
};

}  // namespace hx::mainwin
