#pragma once

#include <string>
#include <string_view>

// Path rules shared by every place that maps one tree under another. Paths are byte strings
// with "/" as separator; nothing here touches the disk.
namespace hx::platform {

inline constexpr char kSep = '/';

// A network path is written "//host/share/...".
bool IsNetworkPath(std::string_view path);

// Whether the system can take the path as it is. A NUL byte would end it early for every call,
// while the code that appends names goes on with the whole: a walk would see one folder
// again and again, or its parent. Every call of this layer that takes a path refuses such a
// path with EINVAL.
bool IsPassablePath(std::string_view path);

// The path with its root part removed: a local path loses its leading "/", a network path its
// leading "//" (any further leading "/" goes too). Used to place one tree below another root.
std::string StripRoot(std::string_view path);

// True only for "/" itself.
bool IsRoot(std::string_view path);

// The path with one "/" appended unless it already ends in one.
std::string WithTrailingSep(std::string_view path);

// The path without trailing "/" (the root stays "/").
std::string WithoutTrailingSep(std::string_view path);

// The path up to and including its last "/" ("" when there is none). The parent of a path
// that ends in "/" is the path itself, which keeps folder/parent pairings aligned.
std::string ParentWithSep(std::string_view path);

// The part after the last "/".
std::string FileNameOf(std::string_view path);

// The extension of the last name, with its dot ("" when the name has none).
std::string FileExtOf(std::string_view path);

// The path with "." and ".." components resolved by text alone (".." at the root stays at the
// root), so a path never climbs out of the tree it is mapped under. A leading "//" and a
// trailing "/" are kept.
std::string LexicallyNormal(std::string_view path);

// A file name made safe to show on one line, as DisplayText makes any text from outside: a name
// with a newline can neither break a pane line nor a log.
std::string DisplayPath(std::string_view path);

}  // namespace hx::platform
