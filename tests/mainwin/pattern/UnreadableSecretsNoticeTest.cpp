/*
 * Tests the notice shown when a loaded pattern holds secrets that cannot be decrypted. AfterLoad
 * takes the pattern's path, the list of unreadable values and whether a run is going, and decides
 * whether to return a text. UnreadableSecretsText builds that text. The one notice object keeps
 * state from call to call, so the steps below depend on their order.
 */
#include "mainwin/pattern/UnreadableSecretsNotice.h"

#include <gtest/gtest.h>

namespace hx::mainwin {
namespace {

TEST(UnreadableSecretsNotice, ToldOncePerPatternTheUserLoads) {
    const std::vector<std::string> key{"バックアップ元 /a/ の暗号キー"};
    const struct {
        const char* what;
        const char* path;
        std::vector<std::string> unreadable;
        bool duringRun;
        bool told;
    } steps[] = {
        {"a pattern with an unreadable key", "/p/a.hxp", key, false, true},
        {"the same file read again (activation)", "/p/a.hxp", key, false, false},
        {"a series entry during a run", "/p/b.hxp", key, true, false},
        {"the shown pattern again after the series", "/p/a.hxp", key, false, false},
        {"another pattern with one", "/p/b.hxp", key, false, true},
        {"a pattern without any", "/p/c.hxp", {}, false, false},
        {"the first again", "/p/a.hxp", key, false, true},
        {"the same file once its key was entered again", "/p/a.hxp", {}, false, false},
        {"and lost again", "/p/a.hxp", key, false, true},
    };
    // A single notice serves every step, so whether a step is told depends on the steps before it.
    // For example, the second load of /p/a.hxp is silent only because the first one was told.
    UnreadableSecretsNotice notice;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const std::optional<QString> text =
            notice.AfterLoad(QString::fromUtf8(step.path), step.unreadable, step.duringRun);
        EXPECT_EQ(text.has_value(), step.told);
    }
}

TEST(UnreadableSecretsNotice, TheTextNamesEachValueAndCountsTheRest) {
    std::vector<std::string> unreadable;
    // With ten values, the list stops after /s8/ and a count of 2 stands for the rest, so /s9/ is
    // never named.
    for (int i = 1; i <= 10; ++i)
        unreadable.push_back("バックアップ元 /s" + std::to_string(i) + "/ の暗号キー");
    const QString text = UnreadableSecretsText(unreadable);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("このパターンには、復号できないパスワード・暗号キーがあります。\r")));
    EXPECT_TRUE(text.contains(QStringLiteral("・バックアップ元 /s8/ の暗号キー\rほか 2 件\r")));
    EXPECT_FALSE(text.contains(QStringLiteral("/s9/")));
    EXPECT_EQ(UnreadableSecretsText({unreadable[0]}),
              QStringLiteral("このパターンには、復号できないパスワード・暗号キーがあります。\r"
                             "（設定フォルダの protect.key がないか、別のものです。）\r"
                             "・バックアップ元 /s1/ の暗号キー\r"
                             "暗号化・復号する項目は、暗号キーを入力し直すまでバックアップされま"
                             "せん。\r"
                             "入力し直すまで、保存されている値はそのまま残ります。"));
}

}  // namespace
}  // namespace hx::mainwin
