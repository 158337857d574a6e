#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "engine/base/ItemRecords.h"

namespace Ui {
class TFrmItemEdit;
}
namespace hx::common {
class SettingsStore;
}

namespace hx::uishared {
class DialogService;
class HelpService;
class TSHBrowseForFolderEx;
}  // namespace hx::uishared
namespace hx::mainwin {

// The captions that decide the editor's side.
QString SourceEditorCaption();
QString DestinationEditorCaption();

// What the item editor works with besides the shared records.
struct ItemEditServices {
    uishared::DialogService& dialogs;
    uishared::HelpService& help;
    const common::SettingsStore& store;
    std::function<void()> warnBeep;
};

// The item editor: the path, the share login and, for a source, the encryption of one item.
// It takes the item from the shared records and, on a confirmed OK, leaves it there with the
// editor state as it was; every other end sets the state to 0.
class TFrmItemEdit : public QDialog {
    Q_OBJECT
public:
    TFrmItemEdit(QWidget* parent, engine::BaseRecords& records, ItemEditServices services);
    ~TFrmItemEdit() override;

    Ui::TFrmItemEdit& ui() { return *ui_; }
    uishared::TSHBrowseForFolderEx& SHBForFolder() { return *browse_; }
    int Outcome() const { return outcome_; }
    int EditSide() const { return editSide_; }

    void Spb_Dir_AddClick();
    void Spb_File_AddClick();
    void BitBtn_Edit_OKClick();
    void SpbHelpClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormActivate();
    void UpdateCryptControls();
    void UpdateLoginControls();
    void Medit_crypt_keyChange();
    // A refused OK: the box says why and the editor stays open.
    void Refuse(const QString& text);
    bool AskToGoOn(const QString& firstLine);

    std::unique_ptr<Ui::TFrmItemEdit> ui_;
    engine::BaseRecords& records_;
    ItemEditServices services_;
    std::unique_ptr<uishared::TSHBrowseForFolderEx> browse_;
    QString SelectedFolder;  // the folder last reported by the browse dialog
    int editSide_ = 1;       // 1 source, 2 destination
    int outcome_ = 0;        // the state at creation; 99 after a confirmed OK
    bool UseDefaultKey = false;
    QString DefaultPrimaryKey;
    bool activated_ = false;
    // The typed password holds a character the key's code page lacks: it gives no key.
    bool passwordUnrepresentable_ = false;
};

}  // namespace hx::mainwin
