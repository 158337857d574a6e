#pragma once

#include <cstdint>
#include <string>

namespace hx::engine {

// The run-state fields the host keeps and the engine reads and writes. All start at zero.
struct RunState {
    bool CancelRequested = false;    // set by the cancel command, polled by every loop
    std::int32_t LastErrorCode = 0;  // errno of the last failed file operation
    std::int32_t ErrorCount = 0;     // error lines of the run
    std::int32_t LogLineCount = 0;   // counted result-pane lines
    std::int32_t UpdatedFileCount = 0;
    std::int32_t UpdateNoticeCounter = 0;  // files since the last 500-file notice
    std::string SourceDrivePrefix;         // root prefix of the current source
    bool ListDestinationOnce = false;      // the destination root still has to be listed for sync
    bool AskBeforeDelete = false;          // still ask before each sync deletion
    bool DeleteAborted = false;            // Abort was chosen at a deletion question
    bool FixedCopyBuffer = false;          // use CopyBufferSize for every copy
    std::int32_t CopyBufferSize = 8192;
    bool ShowProgress = false;
    bool LogEnabled = false;
    std::int32_t ProgressTotal = 0;  // number of files of the run
};

}  // namespace hx::engine
