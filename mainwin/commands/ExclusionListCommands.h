#pragma once

#include <QString>

namespace hx::mainwin::commands {

class PatternListView;
class PatternMarks;
class WindowBoxes;

// The exclusion list `Lvexc` of the pattern page: files and folders kept out of the backup,
// each in force while checked. Lives as long as the window.
class ExclusionListCommands {
public:
    ExclusionListCommands(PatternListView& list, PatternMarks& marks, WindowBoxes& boxes)
        : list_(list), marks_(marks), boxes_(boxes) {}

    void AddFiles();   // button `SpbexcFileAdd`: chosen files as checked rows
    void AddFolder();  // button `SpbexcDirAdd`: a chosen folder as a checked row
    void Delete();     // button `SpbexcDel`: the selected row
    void Empty();      // button `SpbexcAllDel`: every row, after asking

private:
    // Adds a checked row unless the list holds the path already (then the message).
    void Add(const QString& path);

    PatternListView& list_;
    PatternMarks& marks_;
    WindowBoxes& boxes_;
};

}  // namespace hx::mainwin::commands
