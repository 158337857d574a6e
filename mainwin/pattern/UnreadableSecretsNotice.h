#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

// What the main window tells the user when a pattern it loads holds passwords or keys that
// do not open under this user's key file (the pattern comes from another account, or the key
// file was lost or replaced). Told once per pattern the user loads: the window reads the same
// file again when it is activated, and a run reads the patterns of a series itself, and
// neither is a new load to the user.
namespace hx::mainwin {

// The box's text, naming each unreadable value (the first few of a long list).
QString UnreadableSecretsText(const std::vector<std::string>& unreadable);

class UnreadableSecretsNotice {
public:
    // The text to show for a load of `path` that found `unreadable`, or nothing: nothing was
    // unreadable, the same file was the last one told about, or the load is part of a run.
    std::optional<QString> AfterLoad(const QString& path,
                                     const std::vector<std::string>& unreadable, bool duringRun);

private:
    QString toldFor_;  // the file last told about, until a load of another one
};

}  // namespace hx::mainwin
