/*
 * Builds the notice about a loaded pattern's undecipherable values and decides when to show it:
 * UnreadableSecretsText names at most eight values and counts the rest, and AfterLoad remembers
 * the path it last returned text for until a clean load clears it.
 */
#include "mainwin/pattern/UnreadableSecretsNotice.h"

#include <algorithm>

namespace hx::mainwin {

namespace {

constexpr std::size_t kNamedAtMost = 8;

}  // namespace

QString UnreadableSecretsText(const std::vector<std::string>& unreadable) {
    QString text = QStringLiteral(
        "このパターンには、復号できないパスワード・暗号キーがあります。\r"
        "（設定フォルダの protect.key がないか、別のものです。）\r");
    const std::size_t named = std::min(unreadable.size(), kNamedAtMost);
    for (std::size_t i = 0; i < named; ++i)
        text += QStringLiteral("・") + QString::fromStdString(unreadable[i]) + QChar('\r');
    // With 11 names, 8 are listed and this line counts the remaining 3.
    if (unreadable.size() > named)
        text += QStringLiteral("ほか %1 件\r").arg(unreadable.size() - named);
    text += QStringLiteral(
        "暗号化・復号する項目は、暗号キーを入力し直すまでバックアップされません。\r"
        "入力し直すまで、保存されている値はそのまま残ります。");
    return text;
}

std::optional<QString> UnreadableSecretsNotice::AfterLoad(
    const QString& path, const std::vector<std::string>& unreadable, bool duringRun) {
    if (duringRun) return std::nullopt;
    if (unreadable.empty()) {
        toldFor_.clear();
        return std::nullopt;
    }
    if (path == toldFor_) return std::nullopt;
    toldFor_ = path;
    return UnreadableSecretsText(unreadable);
}

}  // namespace hx::mainwin
