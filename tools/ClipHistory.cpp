/*
 * Sorts each copied text into one of three newest-first histories. It also gives the clipboard
 * window its helpers: spotting a password manager's offer, checking an address before it is
 * opened, and appending a record to the history file in CP932. Take tries the folder test first,
 * then the http prefix, and only then the memo, so the path of an existing folder never lands in
 * the memo. In every history a duplicate is found by a case-insensitive comparison and leaves that
 * history unchanged.
 */
#include "tools/ClipHistory.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "platform/Cp932.h"

namespace hx::tools {

namespace {

bool ContainsIgnoringCase(const QStringList& list, const QString& text) {
    return list.contains(text, Qt::CaseInsensitive);
}

QStringList TextLines(const QString& text) {
    QString unified = text;
    // CR LF becomes LF before any lone CR does, so "a\r\nb\rc" splits into a, b and c, with no
    // empty line between a and b.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return unified.split(u'\n');
}

}  // namespace

QString ClipHeaderLine(const QString& timeText) {
    return QStringLiteral("★★★★★") + timeText + QStringLiteral("　に取得しました。") +
           QStringLiteral("★★★★★");
}

QString ClipFolder(const QString& text) {
    if (text.isEmpty() || text.contains(u'\n') || text.contains(u'\r')) return {};
    const QFileInfo info(text);
    if (!info.isAbsolute() || !info.isDir()) return {};
    return text.endsWith(u'/') ? text : text + u'/';
}

bool IsSecretOffer(const QMimeData& data) {
    return data.data(QStringLiteral("x-kde-passwordManagerHint")) == "secret";
}

bool IsOpenableAddress(const QString& text) {
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control ||
               c.category() == QChar::Other_Format;
    });
    // Only the exact lower-case prefix passes here; the strict parse then checks the rest.
    if (!plain || !text.startsWith(QStringLiteral("http://"))) return false;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QStringLiteral("http") && !url.host().isEmpty();
}

ClipHistory::Landed ClipHistory::Take(const QString& text, const QString& timeText) {
    if (text.isEmpty()) return Landed::Nowhere;
    if (const QString folder = ClipFolder(text); !folder.isEmpty()) {
        if (ContainsIgnoringCase(folders, folder)) return Landed::Nowhere;
        folders.prepend(folder);
        return Landed::Folder;
    }
    if (text.startsWith(QStringLiteral("http://"))) {
        const bool known = std::any_of(addresses.begin(), addresses.end(), [&](const auto& a) {
            return a.url.compare(text, Qt::CaseInsensitive) == 0;
        });
        if (known) return Landed::Nowhere;
        // Take keeps any text with this prefix as it was copied. IsOpenableAddress is a separate
        // check.
        addresses.insert(addresses.begin(), ClipAddress{text, timeText});
        return Landed::Address;
    }
    // A text of several lines never equals one line, so it is recorded each time.
    if (ContainsIgnoringCase(memo, text)) return Landed::Nowhere;
    QStringList record{ClipHeaderLine(timeText)};
    record += TextLines(text);
    memo = record + memo;
    return Landed::Other;
}

bool AppendClipRecord(QFile& file, const QString& header, const QString& text) {
    std::string bytes;
    for (const QString& line : QStringList{header} + TextLines(text)) {
        bytes += platform::Utf8ToCp932Lossy(line.toStdString());
        bytes += "\r\n";
    }
    const auto size = static_cast<qint64>(bytes.size());
    // True only when every byte was written and the flush succeeded; a short write gives false.
    return file.write(bytes.data(), size) == size && file.flush();
}

QString ClipWriteErrorText(const QString& reason) {
    return QStringLiteral("クリップボード履歴の保存ファイルに書き込めません（%1）。").arg(reason);
}

common::SourceItemRow ClipFolderSourceRow(const QString& folder) {
    common::SourceItemRow row;
    row.path = QFile::encodeName(folder).toStdString();
    return row;
}

}  // namespace hx::tools
