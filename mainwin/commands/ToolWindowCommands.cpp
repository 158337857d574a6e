#include "mainwin/commands/ToolWindowCommands.h"

#include <QDialog>
#include <QWidget>

#include "common/settings/SettingsStore.h"
#include "common/settings/WindowSettings.h"
#include "mainwin/TFrmMain.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

void ApplyStoredToolBounds(QWidget& tool, const common::DirectKey& key, QPoint fallback) {
    using Apply = void (*)(QWidget&, int);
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
        Result<std::int32_t> value = key.ReadInteger(step.setting);
        if (!value) {
            tool.move(fallback);
            return;
        }
        step.apply(tool, *value);
    }
}

int RunToolWindow(TFrmMain& window, uishared::ToolHost& host, const uishared::ToolFactory& factory,
                  const std::function<void(QWidget&)>& place) {
    if (!factory) return -1;
    std::unique_ptr<QDialog> tool = factory(host);
    if (!tool) return -1;
    if (place) place(*tool);
    return window.Services().dialogs.RunModal(*tool);
}

void ShowOptions(TFrmMain& window, uishared::ToolHost& host) {
    RunToolWindow(window, host, window.Services().tools.option,
                  [&window](QWidget& tool) { tool.move(window.pos() + kOptionOffset); });
    if (window.Flags().OptionsChanged) window.ApplyChangedOptions();
}

void ShowGenerationExplorer(TFrmMain& window, uishared::ToolHost& host) {
    RunToolWindow(window, host, window.Services().tools.sedTool, [&window](QWidget& tool) {
        ApplyStoredToolBounds(tool, window.Services().store.OpenKey(common::kWindowKey),
                              window.pos() + kSedToolOffset);
    });
}

void ShowBackupWizard(TFrmMain& window, uishared::ToolHost& host) {
    if (!window.Services().tools.wizard) return;
    window.Flags().MinimizedForTool = true;
    window.showMinimized();
    RunToolWindow(window, host, window.Services().tools.wizard, {});
    window.showNormal();
    window.Flags().MinimizedForTool = false;
    window.ShowDestinationFreeSpace();
}

void ShowClipHistory(TFrmMain& window) {
    if (!window.Services().tools.clip) return;
    if (QDialog* clip = window.Services().tools.clip()) window.Services().dialogs.RunModal(*clip);
}

}  // namespace hx::mainwin::commands
