#pragma once

#include <QString>

#include "common/settings/CloseSettings.h"
#include "platform/OutsideServices.h"

namespace hx::mainwin {

class TFrmMain;

using common::CloseSettings;
using common::ReadCloseSettings;

// Why the window is asked to close.
struct CloseRequest {
    bool withoutAsking = false;      // `CloseWithoutAsking`: the settings key was just deleted
    bool afterRun = false;           // `CloseAfterRun`: the end actions of a run quit
    bool quitAfterStartRun = false;  // "-s" or "-sr"
    bool sessionEnding = false;      // SIGTERM/SIGHUP: nobody is asked anything
};

// What a close does beyond deciding; the window carries these out, tests record them.
class CloseSteps {
public:
    virtual ~CloseSteps() = default;
    // Beep and the positioned Yes/No question; true on Yes.
    virtual bool Ask(const QString& text) = 0;
    virtual void CloseClipLogFile() = 0;
    virtual void SaveWindowSettings() = 0;
    // The program ends once the close is through, also before the event loop runs.
    virtual void EndApplication() = 0;
    virtual void EndSession(platform::SessionEnd how) = 0;
};

struct CloseOutcome {
    bool goesAhead = false;
    bool layoutSavedOnExit = false;  // the run's own shut-down step does not save it again
    bool shutdownDeclined = false;   // No to the shut-down question: the run skips its own
    bool shutdownRequested = false;  // the close asked for the shut-down: the run asks no more
};

inline constexpr const char* kQuitQuestion = "Hozonix2000を終了しますか?";
inline constexpr const char* kShutdownQuestion = "Windowsを終了しますか?";

// The decision of the close after the save offer: the quit question, the clipboard history
// file, the layout, and after a run the quit and shut-down questions.
CloseOutcome DecideClose(const CloseSettings& settings, const CloseRequest& request,
                         CloseSteps& steps);

// `FormClose`: true when the window may close. A close that is not the run's own while a run
// is busy cancels the run and is carried out when the run has ended.
bool CloseMainWindow(TFrmMain& window);

}  // namespace hx::mainwin
