/*
 * Parses the version file's bytes into lines and formats a version number for display.
 */
#include "tools/update/VersionFile.h"

#include "common/settings/DecimalText.h"
#include "platform/Cp932.h"

namespace hx::tools {

std::optional<VersionFile> ParseVersionFile(std::string_view bytes) {
    // A NUL byte marks the bytes as not text, before any decoding.
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    std::optional<std::string> utf8 = platform::Cp932ToUtf8(bytes);
    if (!utf8) return std::nullopt;
    QString text = QString::fromStdString(*utf8);
    // "\r\n" is replaced first so it becomes one line break, not two; a lone "\r" then also breaks
    // a line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (lines.size() < 7)
        lines << QString();
    std::optional<std::int32_t> number = common::ParseDecimalInt32(lines[0].toStdString());
    if (!number) return std::nullopt;
    return VersionFile{lines[0], *number, lines[1], lines[2], lines.mid(3, 4)};
}

QString DownloadVersionText(const QString& numberText) {
    QStringList digits;
    for (qsizetype i = 0; i < numberText.size() && i < 4; ++i)
        digits << numberText.mid(i, 1);
    return QStringLiteral("Ver ") + digits.join(QLatin1Char('.')) +
           QStringLiteral(" のダウンロード");
}

}  // namespace hx::tools
