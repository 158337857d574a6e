/*
 * Opens the main window's tool windows. Each goes through RunToolWindow, which makes the window
 * from a factory, places it, runs it modally through the dialog service and destroys it on return.
 * A tool is placed at a fixed offset from the main window or, for the generation explorer, at the
 * bounds stored under the window key.
 */
#include "mainwin/commands/ToolWindowCommands.h"

#include <QDialog>
#include <QWidget>

#include "common/settings/SettingsStore.h"
#include "common/settings/WindowSettings.h"
#include "mainwin/commands/OutsideView.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

void ApplyStoredToolBounds(QWidget& tool, const common::DirectKey& key, QPoint fallback) {
    using Apply = void (*)(QWidget&, int);
    // Captureless lambdas convert to plain function pointers, which lets the table be constexpr.
    // Entries are applied in the table's order: height, width, top, left.
    static constexpr struct {
        const common::SettingDef& setting;
        Apply apply;
    } kSteps[] = {
        {common::layout::kSedToolHeight, [](QWidget& w, int v) { w.resize(w.width(), v); }},
        {common::layout::kSedToolWidth, [](QWidget& w, int v) { w.resize(v, w.height()); }},
        {common::layout::kSedToolTop, [](QWidget& w, int v) { w.move(w.x(), v); }},
        {common::layout::kSedToolLeft, [](QWidget& w, int v) { w.move(v, w.y()); }},
    };
    for (const auto& step : kSteps) {
        // Example: with height and width stored but top missing, the tool is resized, then moved
        // to the fallback, and the left value is never read.
        Result<std::int32_t> value = key.ReadInteger(step.setting);
        if (!value) {
            tool.move(fallback);
            return;
        }
        step.apply(tool, *value);
    }
}

int RunToolWindow(uishared::DialogService& dialogs, uishared::ToolHost& host,
                  const uishared::ToolFactory& factory,
                  const std::function<void(QWidget&)>& place) {
    if (!factory) return -1;
    // The unique pointer destroys the window when this function returns, whatever the dialog's
    // result.
    std::unique_ptr<QDialog> tool = factory(host);
    if (!tool) return -1;
    if (place) place(*tool);
    return dialogs.RunModal(*tool);
}

void ToolWindowCommands::ShowAt(const uishared::ToolFactory& factory, QPoint offset) {
    RunToolWindow(boxes_.Dialogs(), host_, factory,
                  [this, offset](QWidget& tool) { tool.move(place_.Position() + offset); });
}

void ToolWindowCommands::ShowOptions() {
    ShowAt(place_.Tools().option, kOptionOffset);
    // Read after the dialog has closed, so settings are applied only when the dialog changed them.
    if (flags_.OptionsChanged()) place_.ApplyChangedOptions();
}

void ToolWindowCommands::ShowGenerationExplorer() {
    RunToolWindow(boxes_.Dialogs(), host_, place_.Tools().sedTool, [this](QWidget& tool) {
        ApplyStoredToolBounds(tool, program_.Store().OpenKey(common::kWindowKey),
                              place_.Position() + kSedToolOffset);
    });
}

void ToolWindowCommands::ShowBackupWizard() {
    // Checked before minimising, so a missing wizard leaves the window as it was.
    if (!place_.Tools().wizard) return;
    place_.MinimizeForTool();
    RunToolWindow(boxes_.Dialogs(), host_, place_.Tools().wizard, {});
    place_.RestoreAfterTool();
    place_.ShowDestinationFreeSpace();
}

void ToolWindowCommands::ShowClipHistory() {
    if (!place_.Tools().clip) return;
    // The clip window is not owned here. It is shown directly rather than through RunToolWindow,
    // which would destroy it, and a null pointer shows nothing.
    if (QDialog* clip = place_.Tools().clip()) boxes_.Dialogs().RunModal(*clip);
}

}  // namespace hx::mainwin::commands
