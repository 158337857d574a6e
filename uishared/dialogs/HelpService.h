#pragma once

#include <QString>
#include <functional>

class QUrl;
class QWidget;

namespace hx::uishared {

class DialogService;

// Opens a program's help file for its help command and its dialogs' help buttons.
class HelpService {
public:
    virtual ~HelpService() = default;
    // The help at its default topic (context 0), or at the topic of a dialog's context number.
    virtual void ShowHelp(QWidget* owner, int context = 0) = 0;
};

// The help file beside the executable, opened with the desktop's viewer for its type. Those
// viewers take no topic number, so every context opens the file at its start. A missing file
// is said so in a box, and so is a desktop opener that cannot be started.
class DesktopHelpService : public HelpService {
public:
    // `openUrl` empty: the desktop's opener.
    DesktopHelpService(DialogService& dialogs, QString helpFile,
                       std::function<bool(const QUrl&)> openUrl = {});

    void ShowHelp(QWidget* owner, int context = 0) override;
    const QString& helpFile() const { return helpFile_; }

private:
    DialogService& dialogs_;
    QString helpFile_;
    std::function<bool(const QUrl&)> openUrl_;
};

// The box text for a help file that is not there.
QString HelpFileMissingText(const QString& helpFile);

}  // namespace hx::uishared
