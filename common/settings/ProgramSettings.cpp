#include "common/settings/ProgramSettings.h"

#include "common/settings/RegDocument.h"

namespace hx::common {

namespace {

constexpr SettingDef Bool(std::string_view key, std::string_view name, bool on) {
    return {key, name, SettingType::Boolean, {}, on ? 1 : 0};
}
constexpr SettingDef Text(std::string_view key, std::string_view name, std::string_view text) {
    return {key, name, SettingType::Text, text};
}
constexpr SettingDef Number(std::string_view key, std::string_view name, std::string_view text) {
    return {key, name, SettingType::Number, text};
}
constexpr SettingDef Dword(std::string_view key, std::string_view name, std::int64_t value) {
    return {key, name, SettingType::DirectInteger, {}, value};
}
// A direct integer whose reader falls back to what its window shows (a form's design place).
constexpr SettingDef DwordOwnFallback(std::string_view key, std::string_view name) {
    return {key, name, SettingType::DirectInteger, {}, 0, false};
}
constexpr SettingDef DirectText(std::string_view key, std::string_view name,
                                std::string_view text) {
    return {key, name, SettingType::DirectText, text};
}

constexpr std::string_view S = kSettingsKey;
constexpr std::string_view M = kSmtpKey;
constexpr std::string_view W = kWindowKey;
constexpr std::string_view L = kLogWinKey;
constexpr std::string_view Q = kSqlSettingsKey;
constexpr std::string_view QW = kSqlWindowKey;

constexpr SettingDef kTable[] = {
    // Automatic runs.
    Number(S, "TimeCnt", "10"),
    Bool(S, "RBTnow", true),
    Bool(S, "RBTproNow", false),
    Bool(S, "AccTime", false),
    Number(S, "RegH", "0"),
    Number(S, "RegM", "0"),  // the options dialog stores a one-digit minute as "05"
    Bool(S, "EDays", true),
    Bool(S, "week", false),
    Bool(S, "Mon", false),
    Bool(S, "Tue", false),
    Bool(S, "Wed", false),
    Bool(S, "Thu", false),
    Bool(S, "Fri", false),
    Bool(S, "Sat", false),
    Bool(S, "Sun", false),
    Bool(S, "RBTnow2", true).WrittenAs("RBTNow2"),
    Bool(S, "RBTProNow2", false).WrittenAs("RBTproNow2"),
    // Start.
    Bool(S, "Boot", false),
    Bool(S, "AutoBackup", false),
    Bool(S, "BootBackup", false),
    Bool(S, "RBCnow", true),
    Bool(S, "RBCproNow", false),
    Bool(S, "security", false),
    Bool(S, "Bootpatfile", false),
    Bool(S, "AutoPat", true),
    Text(S, "PatFile", "Default.hxp").InProgramFolder(),
    Bool(S, "lastpattern", false),
    // End of a run.
    Bool(S, "PgEnd", false),
    Bool(S, "WinLogoff", false),
    Bool(S, "WinEnd", false),
    Bool(S, "HardOff", false),
    Bool(S, "Sound", false),
    Text(S, "WavFile", "ＷＡＶファイルのフルパスを入力"),
    // Logs.
    Bool(S, "logflg", false),
    Bool(S, "Easylog", true),
    Bool(S, "logsizeflg", false),
    Number(S, "logsize", "1024"),
    Bool(S, "logsize_autochg", false),
    Text(S, "logdir", "").InProgramFolder(),
    Text(S, "LogFile", "HX2000"),
    Text(S, "ErrLogFile", "HX20Err"),
    // There is no system folder with a notepad here: the desktop's opener shows a log.
    Text(S, "LogEdit", "xdg-open"),
    // Look of the source list.
    Bool(S, "BackStyle1", false),
    Bool(S, "BackStyle2", true),
    Bool(S, "BackStyle3", false),
    Bool(S, "BackStyle4", false),
    Bool(S, "BackStyle5", false),
    // Notification area.
    Bool(S, "Nof", true),
    Bool(S, "Anim", false),
    Bool(S, "TrayHint", true),
    Bool(S, "TrayHintError", false),
    // Other.
    Bool(S, "BeforeDelChk", true),
    Bool(S, "DigChk", true),
    Bool(S, "Succession", false),
    Bool(S, "NewPatOpt", false),
    Bool(S, "FileSizeH", true),
    Bool(S, "BootAnim", false),
    Bool(S, "BootAnim_ALPHA", true),
    Bool(S, "AppMax", false),
    Bool(S, "Patsavechk", false),
    Text(S, "Mask", "すべてのファイル (*.*)|*.*|"),
    Text(S, "Inidir", ""),
    // Read buffer.
    Bool(S, "Buff_flg", false),
    Number(S, "Buff_IDX", "0"),
    // Proxy of the update check (the version dialog asks for it as "proxy").
    Bool(S, "Proxy", false),
    Text(S, "proxy_address", ""),
    Text(S, "proxy_port", "8080"),
    Text(S, "proxy_user", ""),
    Text(S, "proxy_pass", "").Protected(),
    Text(S, "UpdateHost", kDefaultUpdateHost),
    Text(S, "HomePage", kDefaultHomePage),
    // Encryption.
    Bool(S, "cryptkey", false),
    Text(S, "enc_firstkey", "").Protected(),
    // Notice mail.
    Bool(M, "send_mail", false),
    Bool(M, "all_send", true),
    Bool(M, "err_send", false),
    Bool(M, "attach_on", false),
    Bool(M, "alllog", true),
    Bool(M, "errlog", false),
    Bool(M, "attach_comp", false),
    Text(M, "fromaddress", ""),
    Text(M, "toaddress", ""),
    Text(M, "subject", "［Hozonix2000］バックアップ完了通知"),
    Text(M, "smtp_server", ""),
    Text(M, "smtp_port", "25"),
    Bool(M, "smtp_ssl", false),
    Bool(M, "smtp_login", false),
    Text(M, "smtp_loginname", ""),
    Text(M, "smtp_loginpass", "").Protected(),
    // Colours and fonts of the result pane (log) and the two lists (lst); one group each.
    Dword(L, "logBackColor", 0xFF00000F),
    Dword(L, "logFontColor", 0xFF000008),
    Dword(L, "logFontSize", 9),
    DirectText(L, "logFontName", "ＭＳ Ｐゴシック"),
    DirectText(L, "logFontStyle", "[]"),
    Dword(L, "lstBackColor", 0xFF000005),
    Dword(L, "lstFontColor", 0xFF000008),
    Dword(L, "lstFontSize", 9),
    DirectText(L, "lstFontName", "ＭＳ Ｐゴシック"),
    DirectText(L, "lstFontStyle", "[]"),
    // Kept by the main window's view commands, the deletion tool and the clipboard history.
    Bool(S, "Progress", true),
    Bool(S, "ToolBar", true),
    Bool(S, "ToolBar_Cap", true),
    Bool(S, "ToolBar_gra", true),
    Bool(S, "StatusBar", true),
    Number(S, "FreeDisk", "1"),
    Bool(S, "BlRecycle", true),
    Bool(S, "BlRecycleLog", false),
    Bool(S, "BlRecycleDlg", true),
    Text(S, "RecycleLogName", "DelFile"),
    Bool(S, "GetClip", false),
    Bool(S, "GetCliplog", false),
    Text(S, "GetEdtCliplog", "HX2000Clp"),
    // The main window's layout (section Window).
    Number(W, "MainHeight", "567"),
    Number(W, "MainLeft", "0"),
    Number(W, "MainTop", "0"),
    Number(W, "MainWidth", "700"),
    Number(W, "Column(0)", "135"),
    Number(W, "Column(1)", "660"),
    Number(W, "Column(2)", "52"),
    Number(W, "Column(3)", "660"),
    Number(W, "Column(4)", "144"),
    Number(W, "Column(5)", "660"),
    Number(W, "Column(6)", "535"),
    Number(W, "Column(7)", "346"),
    Number(W, "Column(8)", "50"),
    Number(W, "Column(9)", "105"),
    Number(W, "Column(10)", "119"),
    Number(W, "Column(11)", "346"),
    Number(W, "Column(12)", "118"),
    Number(W, "Column(13)", "60"),
    Number(W, "Column(14)", "110"),
    Number(W, "Viewmode", "4"),
    Number(W, "MainTab", "1"),
    // Tool windows' places (direct key Window).
    DwordOwnFallback(W, "MTBar1Top"),
    DwordOwnFallback(W, "MTBar1Left"),
    DwordOwnFallback(W, "SedToolHeight"),
    DwordOwnFallback(W, "SedToolWidth"),
    DwordOwnFallback(W, "SedToolTop"),
    DwordOwnFallback(W, "SedToolLeft"),
    DwordOwnFallback(W, "Column(20)"),
    DwordOwnFallback(W, "Column(21)"),
    DwordOwnFallback(W, "Column(22)"),
    DwordOwnFallback(W, "Column(23)"),
    DwordOwnFallback(W, "Column(24)"),
    DwordOwnFallback(W, "Column(25)"),
    DwordOwnFallback(W, "DelTop"),
    DwordOwnFallback(W, "DelLeft"),
    DwordOwnFallback(W, "DelTBar1Top"),
    DwordOwnFallback(W, "DelTBar1Left"),
    DwordOwnFallback(W, "ClipTop"),
    DwordOwnFallback(W, "ClipLeft"),
    // Recent pattern files, newest first.
    Text(kHistoryKey, "Level1", ""),
    Text(kHistoryKey, "Level2", ""),
    Text(kHistoryKey, "Level3", ""),
    Text(kHistoryKey, "Level4", ""),
    Text(kHistoryKey, "Level5", ""),
    // The shortcut maker's last choice.
    Bool(kSetupKey, "DeskTop", false),
    Bool(kSetupKey, "SendTo", false),
    Bool(kSetupKey, "StartUp", false),
    // The option tool's window (direct key), read in this order.
    Dword(QW, "Column(0)", 100),
    Dword(QW, "Column(1)", 80),
    Dword(QW, "Column(2)", 130),
    Dword(QW, "Column(3)", 70),
    DwordOwnFallback(QW, "SqlToolTop"),
    DwordOwnFallback(QW, "SqlToolHeight"),
    DwordOwnFallback(QW, "SqlToolLeft"),
    DwordOwnFallback(QW, "SqlToolWidth"),
    DirectText(QW, "User_name", ""),
    DirectText(QW, "User_pass", "").Protected(),
    DirectText(QW, "User_isql", ""),
    DirectText(QW, "User_kokyuku", ""),
    // The option tool's schedule.
    Bool(Q, "AccTime", false),
    Number(Q, "RegH", "0"),
    Number(Q, "RegM", "0"),
    Bool(Q, "EDays", false),
    Bool(Q, "week", false),
    Bool(Q, "Mon", false),
    Bool(Q, "Tue", false),
    Bool(Q, "Wed", false),
    Bool(Q, "Thu", false),
    Bool(Q, "Fri", false),
    Bool(Q, "Sat", false),
    Bool(Q, "Sun", false),
    Bool(Q, "Tray", false),
    // The fixed material of the cipher-key derivation; the defaults are the values built into
    // the engine (engine/cipher/CipherKeyMaterial.cpp) and must stay equal to them. The
    // numbers are 64-bit decimal texts, so they are texts here, not 32-bit numbers.
    Text(kCipherKey, "KeyText", "HX2000/BfKey#1"),
    Text(kCipherKey, "KeyNumber1", "6184730293851047213"),
    Text(kCipherKey, "KeyNumber2", "3920571846209385761"),
};

}  // namespace

std::span<const SettingDef> ProgramSettings() {
    return kTable;
}

const SettingDef* FindSetting(std::string_view key, std::string_view name) {
    for (const SettingDef& def : kTable) {
        if (EqualsNoCase(def.key, key) && EqualsNoCase(def.name, name)) return &def;
    }
    return nullptr;
}

bool IsProtectedSetting(std::string_view key, std::string_view name) {
    const SettingDef* def = FindSetting(key, name);
    return def != nullptr && def->isProtected;
}

std::string DefaultText(const SettingDef& def, std::string_view programFolder) {
    switch (def.type) {
        case SettingType::Boolean:
            return def.number != 0 ? "1" : "0";
        case SettingType::DirectInteger:
            return std::to_string(def.number);
        default:
            break;
    }
    std::string text = def.inProgramFolder ? std::string(programFolder) : std::string();
    text += def.text;
    return text;
}

}  // namespace hx::common
