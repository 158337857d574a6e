#pragma once

#include <QString>

namespace hx::mainwin {

// The file chooser's filter from the stored `Mask` form "description|patterns|...": each pair
// becomes "description (patterns)", patterns separated by ";" become separated by blanks, and
// "*.*" becomes "*" so that files without an extension are listed too. A mask with no usable
// pair lists all files.
QString MaskToFileFilter(const QString& mask);

}  // namespace hx::mainwin
