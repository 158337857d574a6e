#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

#include "platform/StreamDecoder.h"

// Turns a child's output, as it arrives in pieces of any size, into whole lines of text in the
// locale's encoding: a line cut between two reads, or a character cut between them, is held
// until the rest arrives, so every line is delivered once and whole. Every byte is looked at
// once, and a line longer than the limit keeps only its start, so no output, however long or
// however lacking in line ends, costs more than its own length in time or the limit in memory.
namespace hx::sqltool {

inline constexpr qsizetype kLineLimit = 4096;  // characters kept of one line

class OutputLines {
public:
    // `codeset`: the encoding's name as the C library reports it; empty: the locale's.
    explicit OutputLines(QByteArray codeset = {}, qsizetype lineLimit = kLineLimit);
    ~OutputLines();
    OutputLines(const OutputLines&) = delete;
    OutputLines& operator=(const OutputLines&) = delete;

    // The lines the piece completes, without their line ends (LF, CR LF or a lone CR before
    // LF). Bytes that are not valid in the encoding show as U+FFFD, control characters as
    // DisplayText shows them ("\x1b"). A line cut at the limit ends with a note of how many
    // characters were left out.
    QStringList Add(const QByteArray& piece);
    // The last line when the output ended without a line end; empty when nothing is held.
    QStringList Finish();

private:
    QString Decode(const QByteArray& bytes, bool last);
    void Split(QStringView text, QStringList& lines);
    void Hold(QStringView part);
    QString TakeLine();

    std::unique_ptr<platform::StreamDecoder> decoder_;  // for a locale that is not UTF-8
    QByteArray heldBytes_;                              // an incomplete UTF-8 character
    qsizetype lineLimit_;
    QString line_;           // the start of the line not yet ended, at most the limit
    qsizetype cut_ = 0;      // characters of that line beyond the limit, left out
    bool endsInCr_ = false;  // the last character of that line so far is CR
};

// The note that ends a line cut at the limit.
QString CutLineNote(qsizetype leftOut);

// The locale's encoding name ("UTF-8", "EUC-JP", ...).
QByteArray LocaleCodeset();

}  // namespace hx::sqltool
