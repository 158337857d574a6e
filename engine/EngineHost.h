#pragma once

#include <string>

#include "engine/PatternOptions.h"
#include "engine/RunState.h"

namespace hx::engine {

enum class DeletionAnswer { Yes, No, Abort, YesToAll };

// Everything the engine needs of the window that runs it: options, run state, display,
// questions, message pumping and log lines. The main window implements it; tests record it.
// Texts are UTF-8.
class EngineHost {
public:
    virtual ~EngineHost() = default;

    virtual const PatternOptions& Options() const = 0;
    virtual RunState& Run() = 0;

    virtual void AddResultLine(const std::string& text) = 0;
    virtual void ClearResultPane() = 0;
    // A path shortened to fit one pane line.
    virtual std::string ShortenPath(const std::string& path) const = 0;
    // The pane line "<from> --> <to>" of a copy, both paths shortened to fit. A host may
    // shorten them only once the line is shown: most lines of a long run are cleared first.
    virtual void AddCopyLine(const std::string& from, const std::string& to) {
        std::string line = ShortenPath(from);
        line += " --> ";
        line += ShortenPath(to);
        AddResultLine(line);
    }

    // The overall progress bar; the host keeps its position within the maximum.
    virtual int ProgressPosition() const = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void SetProgressPercent(const std::string& text) = 0;
    // A new maximum for the overall progress bar, for a run that learns its size only as it
    // goes (the restore, after its listing).
    virtual void SetProgressMaximum(int maximum) { (void)maximum; }

    // The current file's progress bar.
    virtual void SetFileProgressMax(int maximum) = 0;
    virtual void SetFileProgress(int position) = 0;

    // Caption of the destination list's first column.
    virtual void SetDestinationCaption(const std::string& text) = 0;

    // Path of the source item in row `index`.
    virtual std::string SourceItemPath(int index) const = 0;

    // Lets the window handle waiting events, so cancel and repainting work during long loops.
    virtual void ProcessPendingMessages() = 0;

    virtual DeletionAnswer AskDeletion(const std::string& text) = 0;

    // One line to the normal or the error log, flushed at once.
    virtual void WriteMainLogLine(const std::string& text) = 0;
    virtual void WriteErrorLogLine(const std::string& text) = 0;
};

}  // namespace hx::engine
