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

    void SizeChanged();  // `Edt_jyogai_sizeChange`, as the user types
    void SizeLeft();     // `Edt_jyogai_sizeExit`
    void ChooseFolder(const QString& caption, QLineEdit& edit);  // `SpbSedFolderClick`, ...
    void ReadVolumeLabel();                                      // `Spb_VolClick`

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
