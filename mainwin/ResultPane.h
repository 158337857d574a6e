#pragma once

#include <QString>
#include <functional>

class QPlainTextEdit;

namespace hx::mainwin {

// `line` with its paths shortened by `shorten` as copy lines' paths are: both sides of
// "S --> D", and the path of an error line ("Error:<code> <what> --- <system text>"), each
// path running from its first "/" to the end of its side. Other lines stay whole.
QString ShortenLinePaths(const QString& line,
                         const std::function<QString(const QString&)>& shorten);

// Appends `lines` to the result pane and keeps its last line in view. The view follows the
// end until the user scrolls: also when the new text brings in the horizontal scroll bar,
// which Qt shows a moment later over the bottom line.
void AppendResultLines(QPlainTextEdit& pane, const QString& lines);

}  // namespace hx::mainwin
