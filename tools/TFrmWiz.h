#pragma once

#include <QDialog>
#include <memory>

#include "tools/BackupWizard.h"

namespace Ui {
class TFrmWiz;
}

namespace hx::uishared {
class ToolHost;
}

namespace hx::tools {

// The backup wizard: three steps over a copy of the shown pattern's sources, destination and
// login; "完了" writes them back, anything else leaves the main window as it was.
class TFrmWiz : public QDialog {
    Q_OBJECT
public:
    explicit TFrmWiz(uishared::ToolHost& host);
    ~TFrmWiz() override;

    Ui::TFrmWiz& ui() { return *ui_; }
    const BackupWizard& Wizard() const { return wizard_; }

private:
    void ChooseSourceFolder();
    void ChooseSourceFile();
    void AddSource();
    void ChooseDestination();
    void NextStep();
    void PreviousStep();
    void Finish();
    void ShowSources();
    void ShowStep();
    // Opens at `start`, the folder of the field it fills (empty: the home folder).
    bool BrowseFolder(const QString& title, const QString& start);
    void CentreOver(const QWidget* window);

    uishared::ToolHost& host_;
    std::unique_ptr<Ui::TFrmWiz> ui_;
    BackupWizard wizard_;
    QString browseFolder_;
};

}  // namespace hx::tools
