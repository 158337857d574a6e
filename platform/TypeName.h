#pragma once

#include <QString>

namespace hx::platform {

// The type-name column of a path: the MIME database's comment, or the extension upper-cased
// followed by " ファイル" when the database knows no type for it.
QString TypeNameText(const QString& path);

}  // namespace hx::platform
