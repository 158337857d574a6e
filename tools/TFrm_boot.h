#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <utility>

namespace Ui {
class TFrm_boot;
}

namespace hx::uishared {
class DialogService;
}

namespace hx::tools {

// "起動時パターン選択": the enabled entries of "hxboot.pat", from which the user picks the
// pattern the main window loads at start. Made, it reads the list, creating a missing file
// empty; a file that cannot be read is left as it is and offers nothing.
class TFrm_boot : public QDialog {
    Q_OBJECT
public:
    // `dataFolder`: where the list lies, with its trailing "/".
    explicit TFrm_boot(const QString& dataFolder, QWidget* parent = nullptr);
    ~TFrm_boot() override;

    Ui::TFrm_boot& ui() { return *ui_; }

    void ListView_boot_patClick();
    // With a row selected: takes it and closes; without one the dialog stays.
    void Button_okClick();
    void Button_cancelClick();
    // The chosen pattern's name and folder (with its "/") after OK.
    std::optional<std::pair<QString, QString>> Chosen() const { return chosen_; }

private:
    QString SelectedPath() const;  // empty without a selected row

    std::unique_ptr<Ui::TFrm_boot> ui_;
    std::optional<std::pair<QString, QString>> chosen_;
};

// Shows the chooser centred on the screen; the chosen name and folder, or empty.
std::optional<std::pair<QString, QString>> ChooseStartupPattern(uishared::DialogService& dialogs,
                                                                const QString& dataFolder,
                                                                QWidget* parent);

// The name a pattern goes by: its file name without the last four characters (".hxp").
QString BootPatternName(const QString& path);

}  // namespace hx::tools
