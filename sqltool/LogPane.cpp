/*
 * Keeps a plain-text pane in step with a KeptLines store. Each Append hands the lines to the store
 * first, then changes the pane by what the store reports: it drops the oldest blocks and rewrites
 * the note in block 0 rather than redrawing everything. When the pane's block count no longer
 * matches the store, the pane is redrawn from Shown().
 */
#include "sqltool/LogPane.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

namespace hx::sqltool {

LogPane::LogPane(QPlainTextEdit& pane, KeptLines kept) : pane_(pane), kept_(std::move(kept)) {
    pane_.setUndoRedoEnabled(false);
}

void LogPane::Append(const QStringList& lines) {
    if (lines.isEmpty()) return;
    const bool hadNote = kept_.LeftOut() > 0;
    const qsizetype hadLines = kept_.Count();
    const KeptChange change = kept_.Add(lines);
    if (change.droppedOld == 0) {
        // Only the last keptNew of the new lines survived the store's bound, so only those are
        // appended.
        pane_.appendPlainText(lines.sliced(lines.size() - change.keptNew).join(QLatin1Char('\n')));
        return;
    }
    // The pane must hold exactly what was kept to be trimmed in place; else it is redrawn.
    QTextDocument& document = *pane_.document();
    // When every shown line goes, the block after the last dropped one would not exist. The count
    // check catches a pane that does not mirror the store.
    if (change.droppedOld == hadLines || document.blockCount() != hadLines + (hadNote ? 1 : 0)) {
        ShowAll();
        return;
    }
    // Positions, not cursor moves by block: a move lays out every block it passes.
    const int first = hadNote ? 1 : 0;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Selects from the first kept-line block up to the first block that stays: with a note and
    // droppedOld 2, blocks 1 and 2 go.
    cursor.setPosition(document.findBlockByNumber(first).position());
    cursor.setPosition(
        document.findBlockByNumber(first + static_cast<int>(change.droppedOld)).position(),
        QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(0);
    if (hadNote) {
        // length() counts the block separator, hence the minus one. The old note text is selected
        // and the insert replaces it.
        cursor.setPosition(document.firstBlock().length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(LeftOutLinesNote(kept_.LeftOut()));
    } else {
        cursor.insertText(LeftOutLinesNote(kept_.LeftOut()));
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    pane_.appendPlainText(lines.sliced(lines.size() - change.keptNew).join(QLatin1Char('\n')));
}

void LogPane::Clear() {
    kept_.Clear();
    pane_.clear();
}

void LogPane::ShowAll() {
    pane_.setPlainText(kept_.Shown().join(QLatin1Char('\n')));
    pane_.verticalScrollBar()->setValue(pane_.verticalScrollBar()->maximum());
}

}  // namespace hx::sqltool
