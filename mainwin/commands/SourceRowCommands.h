#pragma once

#include <QString>

#include "mainwin/commands/CommandView.h"

namespace hx::mainwin::commands {

// The commands of the source and destination rows: add or edit a source and choose the
// destination through the item editor, and move a source row up or down. Lives as long as
// the window.
class SourceRowCommands {
public:
    SourceRowCommands(const PatternContext& context, SourceRowView& rows, PatternListView& list,
                      PatternMarks& marks)
        : context_(context), rows_(rows), list_(list), marks_(marks) {}

    void AddSource();           // `Action_BItem_Add`
    void EditSource();          // `Action_BItem_Update`, a double click on a source row
    void ChooseDestination();   // `Action_AItem_Add`, a double click on the destination
    void MoveSource(int step);  // `Action_Item_Up` (-1), `Action_Item_Down` (+1)

private:
    // Runs the item editor on the records; the editor state tells what came of it.
    void OpenEditor(const QString& caption);

    PatternContext context_;
    SourceRowView& rows_;
    PatternListView& list_;
    PatternMarks& marks_;
};

}  // namespace hx::mainwin::commands
