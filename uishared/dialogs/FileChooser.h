#pragma once

class QFileDialog;

namespace hx::uishared {

// Makes `dialog` the programs' file chooser: Qt's own, the same on every desktop, speaking
// Japanese whatever the locale (sizes and dates in the Japanese form, folders named as the
// lists name them), with its size, type and date columns as wide as their texts.
void PrepareFileChooser(QFileDialog& dialog);

}  // namespace hx::uishared
