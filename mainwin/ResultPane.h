#pragma once

class QPlainTextEdit;
class QString;

namespace hx::mainwin {

// Appends `lines` to the result pane and keeps its last line in view. The view follows the
// end until the user scrolls: also when the new text brings in the horizontal scroll bar,
// which Qt shows a moment later over the bottom line.
void AppendResultLines(QPlainTextEdit& pane, const QString& lines);

}  // namespace hx::mainwin
