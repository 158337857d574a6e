#pragma once

#include <QString>
#include <optional>
#include <string>

#include "common/settings/WindowSettings.h"

class QMainWindow;
class QLabel;

namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

using common::layout::ReadWindowLayout;
using common::layout::WindowLayout;

// `patternFile` as the window keeps it.
inline void WriteWindowLayout(common::SettingsStore& store, const WindowLayout& layout,
                              const std::optional<QString>& patternFile) {
    common::layout::WriteWindowLayout(
        store, layout,
        patternFile ? std::optional<std::string>(patternFile->toStdString()) : std::nullopt);
}

// The layout as the window shows it, and the layout put on the window.
WindowLayout CaptureWindowLayout(const QMainWindow& window, const Ui::TFrmMain& ui,
                                 const QLabel& statusPanel0);
void ApplyWindowLayout(QMainWindow& window, Ui::TFrmMain& ui, QLabel& statusPanel0,
                       const WindowLayout& layout);

}  // namespace hx::mainwin
