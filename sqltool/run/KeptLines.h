#pragma once

#include <QString>
#include <QStringList>
#include <deque>

// The last lines of an output of any length, within a count and a size: older lines are let
// go and counted, so a client that prints without end cannot fill the memory or the log pane.
namespace hx::sqltool {

inline constexpr qsizetype kKeptLineCount = 10000;
inline constexpr qsizetype kKeptCharacters = 1000000;

// What one addition changed.
struct KeptChange {
    qsizetype droppedOld = 0;  // lines kept before that were let go, from the top
    qsizetype keptNew = 0;     // lines of the addition that are kept: its last ones
};

class KeptLines {
public:
    explicit KeptLines(qsizetype maxLines = kKeptLineCount, qsizetype maxChars = kKeptCharacters);

    // Adds lines at the end, then lets the oldest go until both bounds hold again. The newest
    // line is always kept, however long.
    KeptChange Add(const QStringList& lines);
    void Clear();

    qsizetype Count() const { return static_cast<qsizetype>(lines_.size()); }
    qsizetype Characters() const { return chars_; }
    qsizetype LeftOut() const { return leftOut_; }
    // The note on the lines let go, when there are any, then the kept lines.
    QStringList Shown() const;

private:
    qsizetype maxLines_;
    qsizetype maxChars_;
    std::deque<QString> lines_;
    qsizetype chars_ = 0;
    qsizetype leftOut_ = 0;
};

// The line that stands for `count` earlier lines no longer shown.
QString LeftOutLinesNote(qsizetype count);

}  // namespace hx::sqltool
