#include "sqltool/run/OutputLines.h"

#include <algorithm>

#include "platform/DisplayText.h"

namespace hx::sqltool {

namespace {

bool IsUtf8(const QByteArray& codeset) {
    // The C locale's ASCII is taken as UTF-8: what a client prints there is UTF-8 in practice.
    const QByteArray name = codeset.toUpper();
    return name.isEmpty() || name == "UTF-8" || name == "UTF8" || name == "ANSI_X3.4-1968";
}

// How many bytes at the end begin a UTF-8 character that the next piece may complete.
qsizetype CutUtf8Tail(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes.at(size - back));
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace

QByteArray LocaleCodeset() {
    return QByteArray::fromStdString(platform::LocaleCodeset());
}

OutputLines::OutputLines(QByteArray codeset, qsizetype lineLimit) : lineLimit_(lineLimit) {
    if (codeset.isEmpty()) codeset = LocaleCodeset();
    if (IsUtf8(codeset)) return;
    decoder_ = platform::StreamDecoder::Open(codeset.toStdString());
}

OutputLines::~OutputLines() = default;

QString OutputLines::Decode(const QByteArray& bytes, bool last) {
    if (decoder_) {
        return QString::fromStdString(
            decoder_->Decode(std::string_view(bytes.constData(), bytes.size()), last));
    }
    QByteArray in = heldBytes_ + bytes;
    heldBytes_.clear();
    const qsizetype cut = last ? 0 : CutUtf8Tail(in);
    heldBytes_ = in.right(cut);
    in.chop(cut);
    return QString::fromUtf8(in);
}

void OutputLines::Hold(QStringView part) {
    if (part.isEmpty()) return;
    endsInCr_ = part.back() == QLatin1Char('\r');
    qsizetype room = std::max<qsizetype>(lineLimit_ - line_.size(), 0);
    if (room > 0 && room < part.size() && part[room - 1].isHighSurrogate()) --room;
    line_ += part.left(room);
    cut_ += std::max<qsizetype>(part.size() - room, 0);
}

QString OutputLines::TakeLine() {
    // A CR before the line end is part of the end; when the line was cut it is among the cut.
    if (endsInCr_) {
        if (cut_ > 0) {
            --cut_;
        } else {
            line_.chop(1);
        }
    }
    // The client's bytes go to the log pane: their control characters are shown, not obeyed.
    QString line = QString::fromStdString(platform::DisplayText(line_.toStdString()));
    if (cut_ > 0) line += CutLineNote(cut_);
    line_.clear();
    cut_ = 0;
    endsInCr_ = false;
    return line;
}

void OutputLines::Split(QStringView text, QStringList& lines) {
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) {
            Hold(text.sliced(start));
            return;
        }
        Hold(text.sliced(start, end - start));
        lines.push_back(TakeLine());
        start = end + 1;
    }
}

QStringList OutputLines::Add(const QByteArray& piece) {
    QStringList lines;
    Split(Decode(piece, false), lines);
    return lines;
}

QStringList OutputLines::Finish() {
    QStringList lines;
    Split(Decode({}, true), lines);
    if (!line_.isEmpty() || cut_ > 0) lines.push_back(TakeLine());
    return lines;
}

QString CutLineNote(qsizetype leftOut) {
    return QStringLiteral("…（長すぎる行のため、以降の %1 文字を省略しました。）").arg(leftOut);
}

}  // namespace hx::sqltool
