#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/SystemMemory.h"

namespace Ui {
class TAboutBox;
}
namespace hx::common {
class SettingsStore;
}

namespace hx::sqltool {

// The option tool's version dialog: its name and version, the machine's memory, and the
// maker's web page.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // The web page is the one the main program's version dialog opens, read from `store`.
    // `openUrl` opens it; empty: QDesktopServices::openUrl.
    TAboutBox(QWidget* parent, const common::SettingsStore& store,
              const platform::MemoryStatus& memory, std::function<bool(const QUrl&)> openUrl = {});
    ~TAboutBox() override;

    // What a click on the address or on the download button does.
    void OpenMakerPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TAboutBox> ui_;
    QString homePage_;
    std::function<bool(const QUrl&)> openUrl_;
};

}  // namespace hx::sqltool
