#pragma once

#include "mainwin/commands/ExclusionListCommands.h"
#include "mainwin/commands/HistoryMenu.h"
#include "mainwin/commands/PatternFileCommands.h"
#include "mainwin/commands/PatternPageCommands.h"
#include "mainwin/commands/SourceListCommands.h"

namespace hx::mainwin::commands {

// The commands that edit the shown pattern: its files and history, its source and exclusion
// lists and its option page. Made with the window, which they wire themselves to; the history
// menu shows the stored history from then on.
struct PatternEditing {
    PatternEditing(TFrmMain& window, PatternListView& lists, PatternMarks& marks,
                   WindowBoxes& boxes)
        : history(window, [this](const QString& path) { return files.OpenHistoryPattern(path); }),
          files(window, history),
          sources(lists, marks, boxes),
          exclusions(lists, marks, boxes),
          page(window) {
        history.Refresh();
    }

    HistoryMenu history;
    PatternFileCommands files;
    SourceListCommands sources;
    ExclusionListCommands exclusions;
    PatternPageCommands page;
};

}  // namespace hx::mainwin::commands
