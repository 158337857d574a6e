#pragma once

#include <QDialog>
#include <memory>

#include "tools/DesktopShortcut.h"

namespace Ui {
class TFrmSetup;
}

namespace hx::uishared {
class ToolHost;
}

namespace hx::tools {

// "ショートカットアイコン作成": where shortcuts to the program should exist.
class TFrmSetup : public QDialog {
    Q_OBJECT
public:
    // `program`: the executable the shortcuts start.
    TFrmSetup(uishared::ToolHost& host, QString program);
    ~TFrmSetup() override;

    Ui::TFrmSetup& ui() { return *ui_; }

    // Makes or removes each shortcut as its box says, names any that failed in one box,
    // stores the choices whatever happened, beeps and closes.
    void Button_createClick();
    void Button_cancelClick();

private:
    std::unique_ptr<Ui::TFrmSetup> ui_;
    uishared::ToolHost& host_;
    QString program_;
};

// The window for the main window's shortcut command, for this program's executable.
std::unique_ptr<QDialog> MakeSetupWindow(uishared::ToolHost& host);

}  // namespace hx::tools
