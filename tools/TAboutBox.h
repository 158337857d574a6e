#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/SystemMemory.h"
#include "tools/update/HttpClient.h"
#include "tools/update/UpdateSignature.h"
#include "tools/update/VersionFile.h"
#include "uishared/dialogs/DialogService.h"

// The form's class lives in a namespace of its own: the option tool has a version dialog of the
// same name, and both are linked into the pictures program.
namespace hx::toolforms::Ui {
class TAboutBox;
}

namespace hx::uishared {
class ToolHost;
}

namespace hx::tools {

using common::proxy::ReadUpdateSettings;
using common::proxy::UpdateSettings;

// What the version dialog works with besides the main window.
struct AboutBoxParts {
    UpdateKey updateKey = MakerUpdateKey();
    // Ends the program once the updater runs; empty: the application quits.
    std::function<void()> quit;
    // The machine's memory; empty: read when the dialog opens.
    std::optional<platform::MemoryStatus> memory;
};

// The version dialog: versions, memory and the maker's page, the update check against the
// maker's version file, and the download and start of a signed updater.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(uishared::ToolHost& host, AboutBoxParts parts = {});
    ~TAboutBox() override;

    static std::unique_ptr<QDialog> Make(uishared::ToolHost& host);

    void OpenHomePage();
    void Spb_verchkClick();
    void Spb_download_wihxClick();
    void Spb_download_ishxClick();
    void Spb_CancelClick();
    void Spb_OKClick();
    // The second half of a successful check: the result, the download buttons and the news.
    void ShowVersionFile(const VersionFile& file);

    HttpClient& Client() { return client_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FormCreate(const std::optional<platform::MemoryStatus>& memory);
    void SetIdleButtons();
    void SetBusyButtons();
    // The progress event of every transfer: lets the window live and shows the figures; false
    // once the transfer is to stop.
    bool IdHTTPWork(std::int64_t received, std::int64_t total);
    void Download(const QString& location);
    // With the exclamation beep, at the place of the main window's questions.
    void ShowBox(const QString& text, uishared::BoxIcon icon);
    // A close asked for during a transfer waits for the transfer to unwind; true when it did.
    bool CloseIfAsked();

    uishared::ToolHost& host_;
    AboutBoxParts parts_;
    std::unique_ptr<toolforms::Ui::TAboutBox> ui_;
    UpdateSettings settings_;
    HttpClient client_;
    QString UpdatePathWithInstaller;
    QString UpdatePathWithoutInstaller;
    bool DownloadCancelled = false;
    bool transferring_ = false;
    bool closeAsked_ = false;
};

}  // namespace hx::tools
