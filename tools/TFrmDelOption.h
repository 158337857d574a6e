#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmDelOption;
}

namespace hx::uishared {
class ToolHost;
}

namespace hx::tools {

// The options of the unneeded-file deletion tool: the trash, its question, and the deletion
// log. Writes them only on OK.
class TFrmDelOption : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDelOption(uishared::ToolHost& host, QWidget* parent = nullptr);
    ~TFrmDelOption() override;

    Ui::TFrmDelOption& ui() { return *ui_; }

private:
    void UpdateControls();
    void BtOkClick();

    uishared::ToolHost& host_;
    std::unique_ptr<Ui::TFrmDelOption> ui_;
};

}  // namespace hx::tools
