#pragma once

#include <QString>
#include <optional>

namespace hx::mainwin {

// The pattern a chosen file name stands for.
struct PatternFileParts {
    QString folder;  // with its trailing "/"
    QString name;    // without ".hxp"
    QString path() const { return folder + name + QStringLiteral(".hxp"); }
};

// The folder and the pattern name of a file chosen in the pattern dialogs. Only an extension
// of three characters is cut ("p.dat", "p.hxp" give "p"); any other name is the pattern name
// as typed ("weekly.b" stays "weekly.b"), so no name loses letters of its own and no pattern
// lands on another pattern's file. Empty when there is no name.
std::optional<PatternFileParts> SplitPatternFile(const QString& chosen);

// Makes sure the pattern file exists before the window takes it over: an existing file is
// left unchanged, a missing one is created empty. The reason when neither can be done.
std::optional<QString> EnsurePatternFile(const QString& path);

}  // namespace hx::mainwin
