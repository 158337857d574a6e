#pragma once

#include <QObject>
#include <QString>

#include "mainwin/commands/CommandView.h"

namespace hx::platform {
class Volumes;
}

namespace hx::mainwin::commands {

// The pattern page's own handlers: the size field's check, the two folder choosers and the
// volume label button. Lives as long as the window; the window's connections to it end with
// it.
class PatternPageCommands : public QObject {
public:
    PatternPageCommands(const PatternContext& context, PatternPageFields& fields,
                        PatternMarks& marks, WindowBoxes& boxes);

    void SizeChanged();  // `Edt_jyogai_size` edited, as the user types
    void SizeLeft();     // the focus left `Edt_jyogai_size` for another control of the window
    // `SpbSedFolder`, `Spb_del_dir`: the folder chosen under `caption` into `field`.
    void ChooseFolder(const QString& caption, PageField field);
    void ReadVolumeLabel();  // `Spb_Vol`

    // Where the volume label is read; the system's volumes unless a test gives others.
    const platform::Volumes* volumes;

private:
    void SizeMessage();

    PatternContext context_;
    PatternPageFields& fields_;
    PatternMarks& marks_;
    WindowBoxes& boxes_;
};

}  // namespace hx::mainwin::commands
