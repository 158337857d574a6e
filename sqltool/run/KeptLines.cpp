/*
 * Keeps a deque of lines with their total character count, drops lines from the front after each
 * addition, and counts the drops in leftOut_, which Shown turns into a leading note.
 */
#include "sqltool/run/KeptLines.h"

#include <algorithm>

namespace hx::sqltool {

KeptLines::KeptLines(qsizetype maxLines, qsizetype maxChars)
    : maxLines_(maxLines), maxChars_(maxChars) {}

KeptChange KeptLines::Add(const QStringList& lines) {
    const qsizetype before = Count();
    for (const QString& line : lines) {
        lines_.push_back(line);
        chars_ += line.size();
    }
    qsizetype dropped = 0;
    // Count() > 1 keeps the newest line even when it alone exceeds maxChars_.
    while (Count() > 1 && (Count() > maxLines_ || chars_ > maxChars_)) {
        chars_ -= lines_.front().size();
        lines_.pop_front();
        ++dropped;
    }
    leftOut_ += dropped;
    // Drops come from the oldest first. With 1 line kept, 4 added and maxLines 3, two are dropped:
    // droppedOld is 1 and keptNew is 4 - 1 = 3.
    const qsizetype droppedOld = std::min(dropped, before);
    return {droppedOld, lines.size() - (dropped - droppedOld)};
}

void KeptLines::Clear() {
    lines_.clear();
    chars_ = 0;
    leftOut_ = 0;
}

QStringList KeptLines::Shown() const {
    QStringList shown;
    shown.reserve(Count() + 1);
    if (leftOut_ > 0) shown.push_back(LeftOutLinesNote(leftOut_));
    shown.append(QStringList(lines_.begin(), lines_.end()));
    return shown;
}

QString LeftOutLinesNote(qsizetype count) {
    return QStringLiteral("（これより前の %1 行は省略しました。）").arg(count);
}

}  // namespace hx::sqltool
