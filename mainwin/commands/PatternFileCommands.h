#pragma once

#include <QString>
#include <optional>

#include "mainwin/commands/CommandView.h"
#include "mainwin/pattern/PatternFileName.h"

namespace hx::mainwin::commands {

class HistoryMenu;

// The commands that create, open and save pattern files. Lives as long as the window.
class PatternFileCommands {
public:
    PatternFileCommands(const PatternContext& context, ShownPatternFile& file, WindowBoxes& boxes,
                        HistoryMenu& history)
        : context_(context), file_(file), boxes_(boxes), history_(history) {}

    void NewPattern();   // `Action_pat_new`: a new pattern file named and shown
    void OpenPattern();  // `Action_pat_kizon`: a chosen pattern file shown
    void Save();         // `Action_pat_koshin`: over its own file, else as `SaveAs`
    void SaveAs();       // `Action_pattern_save`: to a file the user names
    // The save-as dialog, whose file becomes the shown pattern's name, folder and caption;
    // nothing is written. False when cancelled or refused.
    bool NameShownPattern();
    // `OpenHistoryPattern`: shows the pattern file at `path`; false when the shown pattern
    // stays because writing its changes failed.
    bool OpenHistoryPattern(const QString& path);

private:
    // The save dialog with its title; the pattern it names, empty when cancelled or refused.
    std::optional<PatternFileParts> ChooseSaveFile(const QString& title, bool forNewPattern);
    // Asks to save a changed pattern; false when its writing failed, so it must stay shown.
    bool OfferToSave();
    // Makes sure the file exists, then makes it the shown pattern's name, folder and caption.
    bool TakeOver(const PatternFileParts& parts);
    void ShowIdentity(const PatternFileParts& parts);
    // Reads the file into the window; when it cannot be read (reported), the window keeps the
    // name and caption of what it still shows, so no later save writes that into this file.
    // `resetFirst`: the options are reset before the read (and shown again after a failure).
    // False when the file could not be read.
    bool Read(const QString& path, const PatternFileParts& before, bool resetFirst = false);
    PatternFileParts Shown() const;
    // The reset of the options before or after a read, unless new patterns keep them.
    void ResetOptions();
    void WriteShown();

    PatternContext context_;
    ShownPatternFile& file_;
    WindowBoxes& boxes_;
    HistoryMenu& history_;
};

}  // namespace hx::mainwin::commands
