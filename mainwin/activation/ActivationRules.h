#pragma once

#include <string_view>
#include <vector>

#include "common/settings/ActivationSettings.h"

// The decisions of the main window's activation, apart from the window.
namespace hx::mainwin {

struct ListsShape;

using common::ActivationSettings;
using common::ReadActivationSettings;

// The fixed copy buffer of a `Buff_IDX` text: "0" 8192, "1" 4096, "2" 2048, "3" 1024; any
// other number, and a text that is not a decimal number, 8192.
int CopyBufferSize(std::string_view buffIdx);

// Whether and how the shown pattern is read again from its file.
struct ReloadStep {
    bool load = false;        // read the pattern file into the window
    bool emptyLists = false;  // no pattern chosen: empty both lists, disable the run commands
                              // and leave the run commands' rules out
};
// `folderKnown`: the pattern's folder is not empty.
ReloadStep DecideReload(bool autoPat, bool optionsChanged, bool patternChosen, bool folderKnown);

// The run-now and automatic-update commands after the reload, by the first rule that applies.
enum class RunCommandRule {
    EmptyDestination,  // 1: a list has no row: empty the destination list, disable both
    EmptyBoth,         // 2: a first row has no path: empty both lists, disable both
    Enable,            // 3: no automatic update at start: enable both
    DisableArmed,      // 4: armed at start: disable both, the start's arming is used up
    Keep,              // 5: leave both as they are
};
RunCommandRule DecideRunCommands(const ListsShape& lists, bool autoBackup, bool armedAtStart);

// The opacities (of 255) the opening fade passes through: 16 to 240 in steps of 16 when it is
// animated, then 255 in every case.
std::vector<int> FadeInSteps(bool animated);

}  // namespace hx::mainwin
