#include "sqltool/run/OutputLines.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>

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
    return QByteArray(nl_langinfo(CODESET));
}

struct OutputLines::Iconv {
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    ~Iconv() {
        if (handle != reinterpret_cast<iconv_t>(-1)) iconv_close(handle);
    }
};

OutputLines::OutputLines(QByteArray codeset) {
    if (codeset.isEmpty()) codeset = LocaleCodeset();
    if (IsUtf8(codeset)) return;
    auto converter = std::make_unique<Iconv>();
    converter->handle = iconv_open("UTF-8", codeset.constData());
    if (converter->handle != reinterpret_cast<iconv_t>(-1)) iconv_ = std::move(converter);
}

OutputLines::~OutputLines() = default;

QString OutputLines::Decode(const QByteArray& bytes, bool last) {
    QByteArray in = heldBytes_ + bytes;
    heldBytes_.clear();
    if (!iconv_) {
        const qsizetype cut = last ? 0 : CutUtf8Tail(in);
        heldBytes_ = in.right(cut);
        in.chop(cut);
        return QString::fromUtf8(in);
    }
    QByteArray out;
    char* from = in.data();
    std::size_t left = static_cast<std::size_t>(in.size());
    char buffer[4096];
    while (left > 0) {
        char* to = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t done = iconv(iconv_->handle, &from, &left, &to, &room);
        out.append(buffer, to - buffer);
        if (done != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        if (errno == EINVAL && !last) {  // a character cut at the end: wait for its rest
            heldBytes_ = QByteArray(from, static_cast<qsizetype>(left));
            break;
        }
        out.append("\xEF\xBF\xBD");  // EILSEQ, or a cut character at the very end
        ++from;
        --left;
    }
    return QString::fromUtf8(out);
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
