#pragma once

#include <QStringList>
#include <functional>

namespace hx::uishared {
class DialogService;
}

namespace hx::sqltool {

class TFrmsql;

inline constexpr const char* kSqlInstanceName = "HX2000SQL";

// The option tool's program: one instance per user (a second start ends at once, silently;
// a lock that cannot be taken safely, or a HOME that is no absolute path, is said and gives 2), the
// main window with its start-up, and the event loop. `arguments` are the program's own. `prepare`
// may add to the window before its start-up (a test answers questions there).
int SqlToolMain(const QStringList& arguments, uishared::DialogService& dialogs,
                const std::function<void(TFrmsql&)>& prepare = {});

}  // namespace hx::sqltool
