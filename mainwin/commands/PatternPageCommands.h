#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace hx::platform {
class Volumes;
}
namespace hx::mainwin {
class TFrmMain;
}

namespace hx::mainwin::commands {

// The pattern page's own handlers: the enabling of dependent options, the date, the size
// field's check, the two folder choosers and the volume label button. Lives as long as the
// window.
class PatternPageCommands : public QObject {
public:
    explicit PatternPageCommands(TFrmMain& window);

    void SizeChanged();  // `Edt_jyogai_size` edited, as the user types
    void SizeLeft();     // the focus left `Edt_jyogai_size`
    void ChooseFolder(const QString& caption, QLineEdit& edit);  // `SpbSedFolder`, `Spb_del_dir`
    void ReadVolumeLabel();                                      // `Spb_Vol`

    // Where the volume label is read; the system's volumes unless a test gives others.
    const platform::Volumes* volumes;

protected:
    // Leaving the size field for another control of the window; a box or another window
    // taking the focus is no leaving.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SizeMessage();

    TFrmMain& w_;
};

}  // namespace hx::mainwin::commands
