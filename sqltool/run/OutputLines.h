#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/StreamDecoder.h"

// Turns a child's output, as it arrives in pieces of any size, into whole lines of text in the
// locale's encoding: a line cut between two reads, or a character cut between them, is held
// until the rest arrives, so every line is delivered once and whole.
namespace hx::sqltool {

class OutputLines {
public:
    // `codeset`: the encoding's name as the C library reports it; empty: the locale's.
    explicit OutputLines(QByteArray codeset = {});
    ~OutputLines();
    OutputLines(const OutputLines&) = delete;
    OutputLines& operator=(const OutputLines&) = delete;

    // The lines the piece completes, without their line ends (LF, CR LF or a lone CR before
    // LF). Bytes that are not valid in the encoding show as U+FFFD.
    QStringList Add(const QByteArray& piece);
    // The last line when the output ended without a line end; empty when nothing is held.
    QStringList Finish();

private:
    QString Decode(const QByteArray& bytes, bool last);
    QStringList TakeLines();

    std::unique_ptr<platform::StreamDecoder> decoder_;  // for a locale that is not UTF-8
    QByteArray heldBytes_;                              // an incomplete UTF-8 character
    QString heldText_;                                  // text of the line not yet ended
};

// The locale's encoding name ("UTF-8", "EUC-JP", ...).
QByteArray LocaleCodeset();

}  // namespace hx::sqltool
