#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "tools/option/PreviewStyle.h"

class QLabel;
class QLineEdit;

namespace Ui {
class TFrmOption;
}

namespace hx::uishared {
class ToolHost;
}

namespace hx::tools {
namespace option {
class PatternListPage;
}

// "共通オプション設定": every program-wide setting and both pattern lists. It loads them when it
// is made, changes nothing but its own controls while it is open, and stores all of them on OK.
class TFrmOption : public QDialog {
    Q_OBJECT
public:
    explicit TFrmOption(uishared::ToolHost& host);
    ~TFrmOption() override;

    Ui::TFrmOption& ui() { return *ui_; }
    // The help context of each page (0: the page has no help).
    static int HelpContext(int page);
    // Plays the sound file; the platform's player unless a test puts its own.
    std::function<bool(const QString&)> playSound;

    // OK: the settings, then "hx2000.pat" and "hxboot.pat", then `OptionsChanged`; a write
    // that fails ends it there. The dialog closes in every case.
    void BitBtn1Click();
    void BitBtn2Click();  // Cancel: nothing is written
    void SpbHelpClick();
    const option::PreviewStyle& LogStyle() const { return logStyle_; }
    const option::PreviewStyle& ListStyle() const { return listStyle_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPictures();  // the tabs' and buttons' pictures, the key field's look
    void ConnectCommands();
    void ConnectChoosers();
    // The first chosen file into `target`; a cancelled choice changes nothing.
    void ChooseFileInto(const QString& filter, QLineEdit& target);
    // The folder-browse component; the folder it last reported, or empty when cancelled.
    // Opens at `start`, the folder of the field it fills (empty: the home folder).
    QString BrowseFolder(const QString& caption, const QString& start);
    void ChooseFont(option::PreviewStyle& style, QLabel& preview);
    void ChooseBackColour(option::PreviewStyle& style, QLabel& preview);
    void ResetStyle(option::PreviewStyle& style, QLabel& preview,
                    const common::panestyle::StyleGroup& group);
    void Medit_crypt_keyChange();
    [[nodiscard]] bool WriteLists();

    std::unique_ptr<Ui::TFrmOption> ui_;
    uishared::ToolHost& host_;
    option::PreviewStyle logStyle_, listStyle_;
    option::PatternListPage* successionList_ = nullptr;  // "hx2000.pat" in `LvPat`
    option::PatternListPage* bootList_ = nullptr;        // "hxboot.pat" in `ListView_boot_pat`
    QString browsedFolder_;                              // the folder selected in browsing
};

// The options dialog for the main window's command.
std::unique_ptr<QDialog> MakeOptionWindow(uishared::ToolHost& host);

}  // namespace hx::tools
