#pragma once

#include <QDialog>
#include <memory>

#include "tools/SizeCount.h"

namespace Ui {
class TFrmSize;
}
namespace hx::platform {
class Volumes;
}

namespace hx::uishared {
class ToolHost;
}

namespace hx::tools {

// "バックアップ元容量確認": counts the checked sources of the shown pattern when asked and
// shows the destination's free space beside them.
class TFrmSize : public QDialog, private SizeCountListener {
    Q_OBJECT
public:
    TFrmSize(uishared::ToolHost& host, const platform::Volumes& volumes);
    ~TFrmSize() override;

    Ui::TFrmSize& ui() { return *ui_; }
    bool Counting() const { return counting_; }

    void BitFileSizeClick();
    void BtnSizeCancelClick();
    void BitOkClick();

protected:
    // Closing during a count asks the walk to stop; the window goes once it has unwound.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool Cancelled() const override { return cancel_; }
    void FolderEntered(const std::string& listed, const SizeFigures& figures) override;
    void FileCounted(const SizeFigures& figures) override;
    void SourceFileCounted(const SizeFigures& figures) override;
    void Pump() override;

    void ShowFigures(const SizeFigures& figures, std::uint64_t kilobytes);
    bool CloseLater();

    std::unique_ptr<Ui::TFrmSize> ui_;
    uishared::ToolHost& host_;
    const platform::Volumes& volumes_;
    SizeCount count_;
    bool cancel_ = false;
    bool counting_ = false;
    bool closeAfterCount_ = false;
    double freeMegabytes_ = 0;
};

// The window for the main window's size-check command.
std::unique_ptr<QDialog> MakeSizeWindow(uishared::ToolHost& host);

}  // namespace hx::tools
