#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/pattern/Pattern.h"

class QFile;
class QMimeData;

namespace hx::tools {

// A copied address and when it was copied (`LogTimeText`).
struct ClipAddress {
    QString url;
    QString time;
};

// The three histories of the clipboard window, newest first, and how a copied text is sorted
// into them.
class ClipHistory {
public:
    enum class Landed { Nowhere, Folder, Address, Other };

    // Sorts a copied text; `timeText` stamps an address or the other history's header.
    Landed Take(const QString& text, const QString& timeText);

    QStringList folders;
    std::vector<ClipAddress> addresses;
    QStringList memo;  // the other history's lines
};

// The line above each text of the other history, in the memo and in the history file.
QString ClipHeaderLine(const QString& timeText);

// The existing folder a copied text names, with its closing "/"; empty when it names none.
// Only an absolute path counts: a relative one would depend on where the program started.
QString ClipFolder(const QString& text);

// Password managers mark what they copy; such a text must never reach a history or a file.
bool IsSecretOffer(const QMimeData& data);

// Only a well-formed http address without blanks or control characters is handed to the
// desktop: the text came from any program.
bool IsOpenableAddress(const QString& text);

// Appends the header and the text to the history file, lines in CP932 ("?" for what it
// lacks) ended by CR LF. False when the file refused the write.
[[nodiscard]] bool AppendClipRecord(QFile& file, const QString& header, const QString& text);

// The box shown when the history file refused a record.
QString ClipWriteErrorText(const QString& reason);

// The source row a folder of the history becomes: checked, no login, no encryption.
common::SourceItemRow ClipFolderSourceRow(const QString& folder);

}  // namespace hx::tools
