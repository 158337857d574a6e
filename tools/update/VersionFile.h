#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hx::tools {

// The maker's "HXCurrentVersion.txt": CP932 lines of the published update number, the two
// updater locations (host and path, without "http://") and four news lines. Lines missing at
// the end read as empty.
struct VersionFile {
    QString numberText;  // line 1 as written
    std::int32_t number = 0;
    QString withInstaller;     // line 2
    QString withoutInstaller;  // line 3
    QStringList news;          // lines 4 to 7, always four
};

// Empty when line 1 is not a strict decimal number, or the bytes are not CP932 text (a NUL
// byte or an invalid sequence).
std::optional<VersionFile> ParseVersionFile(std::string_view bytes);

// "Ver 2.2.0.1 のダウンロード" for "2201": the number's characters joined by dots.
QString DownloadVersionText(const QString& numberText);

}  // namespace hx::tools
