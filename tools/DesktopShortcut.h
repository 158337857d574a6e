#pragma once

#include <QString>
#include <QStringList>

// Shortcuts to the program as desktop entries ("Hozonix 2000.desktop"): on the desktop, in the
// autostart folder, and as an "open with" entry that hands chosen files and folders to the
// program as sources.
namespace hx::tools {

enum class ShortcutPlace { Desktop, SendTo, Startup };

inline constexpr char kShortcutFileName[] = "Hozonix 2000.desktop";
// Heads the box that names the shortcuts that could not be made or removed.
inline constexpr char kShortcutFailedText[] =
    "次のショートカットを作成または削除できませんでした。";

// The folder a place's shortcut lives in (the user's, from the XDG settings).
QString ShortcutFolder(ShortcutPlace place);

// One argument of an Exec line: in double quotes, with '"', '`', '$' and '\' escaped, so no
// launcher splits or expands it.
QString QuotedExecArgument(const QString& argument);
// A string value's own escapes ("\\", "\n", "\t", "\r", and "\s" for a leading blank).
QString EscapedEntryValue(const QString& value);

// The entry's text for the program at `program` (an absolute path).
QString DesktopEntryText(ShortcutPlace place, const QString& program);

// Makes (wanted) or removes the shortcut file in `folder`. Making writes a temporary file and
// renames it over, executable by its owner, creating a missing folder; removing touches that
// one file name only. Empty when all went well, else the system's reason.
QString PlaceShortcut(ShortcutPlace place, const QString& folder, const QString& program,
                      bool wanted);

}  // namespace hx::tools
