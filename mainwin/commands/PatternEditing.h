#pragma once

#include "mainwin/commands/CommandView.h"
#include "mainwin/commands/ExclusionListCommands.h"
#include "mainwin/commands/HistoryMenu.h"
#include "mainwin/commands/PatternFileCommands.h"
#include "mainwin/commands/PatternPageCommands.h"
#include "mainwin/commands/SourceListCommands.h"
#include "mainwin/commands/SourceRowCommands.h"

namespace hx::mainwin::commands {

// The window's side of the pattern commands, in the small views they use.
struct PatternEditingViews {
    WindowBoxes& boxes;
    PatternListView& lists;
    PatternMarks& marks;
    PatternPageFields& page;
    SourceRowView& rows;
    HistoryMenuView& history;
    ShownPatternFile& file;
};

// The commands that edit the shown pattern: its files and history, its source and exclusion
// lists, its rows and its option page. Made with the window, which connects its controls to
// them; the history menu shows the stored history from then on.
struct PatternEditing {
    PatternEditing(const PatternContext& context, const PatternEditingViews& views)
        : history(context, views.history, views.boxes,
                  [this](const QString& path) { return files.OpenHistoryPattern(path); }),
          files(context, views.file, views.boxes, history),
          sources(views.lists, views.marks, views.boxes),
          exclusions(views.lists, views.marks, views.boxes),
          rows(context, views.rows, views.lists, views.marks),
          page(context, views.page, views.marks, views.boxes) {
        history.Refresh();
    }

    HistoryMenu history;
    PatternFileCommands files;
    SourceListCommands sources;
    ExclusionListCommands exclusions;
    SourceRowCommands rows;
    PatternPageCommands page;
};

}  // namespace hx::mainwin::commands
