#pragma once

#include <QStringList>

#include "sqltool/run/KeptLines.h"

class QPlainTextEdit;

// The option tool's log pane, holding only the last lines of a run (KeptLines): the pane
// shows the note on the lines let go, then the kept lines, and is changed by what each
// addition changed, so a flood of output costs the pane no more than its bounds.
namespace hx::sqltool {

class LogPane {
public:
    // Undo is turned off: its record would hold every line the pane lets go.
    explicit LogPane(QPlainTextEdit& pane, KeptLines kept = KeptLines());

    void Append(const QStringList& lines);
    void Append(const QString& line) { Append(QStringList{line}); }
    void Clear();

    const KeptLines& Kept() const { return kept_; }

private:
    void ShowAll();

    QPlainTextEdit& pane_;
    KeptLines kept_;
};

}  // namespace hx::sqltool
