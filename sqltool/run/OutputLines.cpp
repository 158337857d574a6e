#include "sqltool/run/OutputLines.h"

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

OutputLines::OutputLines(QByteArray codeset) {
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

QStringList OutputLines::TakeLines() {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end; (end = heldText_.indexOf(QLatin1Char('\n'), start)) >= 0; start = end + 1) {
        qsizetype stop = end;
        if (stop > start && heldText_.at(stop - 1) == QLatin1Char('\r')) --stop;
        lines.push_back(heldText_.mid(start, stop - start));
    }
    heldText_.remove(0, start);
    return lines;
}

QStringList OutputLines::Add(const QByteArray& piece) {
    heldText_ += Decode(piece, false);
    return TakeLines();
}

QStringList OutputLines::Finish() {
    heldText_ += Decode({}, true);
    QStringList lines = TakeLines();
    if (heldText_.endsWith(QLatin1Char('\r'))) heldText_.chop(1);
    if (!heldText_.isEmpty()) lines.push_back(heldText_);
    heldText_.clear();
    return lines;
}

}  // namespace hx::sqltool
