/*
 * Holds the one table of every setting the programs know. It runs in the order of the options
 * dialog's pages, then the windows' own values. Lookups go through this table: FindSetting matches
 * a key and a name without regard to case. IsProtectedSetting builds on FindSetting. DefaultText
 * turns a definition into the text a missing value stands for. The same name can appear under two
 * keys, such as AccTime under the schedule and under the option tool. So a lookup needs both the
 * key and the name, and the first entry that matches both wins.
 */
#include "common/settings/ProgramSettings.h"

#include "common/settings/BehaviourSettings.h"
#include "common/settings/CipherSettings.h"
#include "common/settings/HistorySettings.h"
#include "common/settings/LogSettings.h"
#include "common/settings/MailSettings.h"
#include "common/settings/OptionToolSettings.h"
#include "common/settings/PaneStyleSettings.h"
#include "common/settings/ProxySettings.h"
#include "common/settings/RegDocument.h"
#include "common/settings/RunEndSettings.h"
#include "common/settings/ScheduleSettings.h"
#include "common/settings/StartupSettings.h"
#include "common/settings/ToolSettings.h"
#include "common/settings/ViewSettings.h"
#include "common/settings/WindowSettings.h"

namespace hx::common {

namespace {

// In the order of the options dialog's pages, then the windows' own values.
constexpr SettingDef kTable[] = {
    schedule::kTimeCnt,
    schedule::kRBTnow,
    schedule::kRBTproNow,
    schedule::kAccTime,
    schedule::kRegH,
    schedule::kRegM,
    schedule::kEDays,
    schedule::kWeek,
    schedule::kMon,
    schedule::kTue,
    schedule::kWed,
    schedule::kThu,
    schedule::kFri,
    schedule::kSat,
    schedule::kSun,
    schedule::kRBTnow2,
    schedule::kRBTProNow2,
    startup::kBoot,
    startup::kAutoBackup,
    startup::kBootBackup,
    startup::kRBCnow,
    startup::kRBCproNow,
    startup::kSecurity,
    startup::kBootpatfile,
    startup::kAutoPat,
    startup::kPatFile,
    startup::kLastpattern,
    runend::kPgEnd,
    runend::kWinLogoff,
    runend::kWinEnd,
    runend::kHardOff,
    runend::kSound,
    runend::kWavFile,
    logs::kLogflg,
    logs::kEasylog,
    logs::kLogsizeflg,
    logs::kLogsize,
    logs::kLogsizeAutochg,
    logs::kLogdir,
    logs::kLogFile,
    logs::kErrLogFile,
    logs::kLogEdit,
    view::kBackStyle1,
    view::kBackStyle2,
    view::kBackStyle3,
    view::kBackStyle4,
    view::kBackStyle5,
    view::kNof,
    view::kAnim,
    view::kTrayHint,
    view::kTrayHintError,
    behaviour::kBeforeDelChk,
    behaviour::kDigChk,
    behaviour::kSuccession,
    behaviour::kNewPatOpt,
    behaviour::kFileSizeH,
    behaviour::kBootAnim,
    behaviour::kBootAnimALPHA,
    behaviour::kAppMax,
    behaviour::kPatsavechk,
    behaviour::kMask,
    behaviour::kInidir,
    behaviour::kBuffFlg,
    behaviour::kBuffIDX,
    proxy::kProxy,
    proxy::kProxyAddress,
    proxy::kProxyPort,
    proxy::kProxyUser,
    proxy::kProxyPass,
    proxy::kUpdateHost,
    proxy::kHomePage,
    cipher::kCryptkey,
    cipher::kEncFirstkey,
    mail::kSendMail,
    mail::kAllSend,
    mail::kErrSend,
    mail::kAttachOn,
    mail::kAlllog,
    mail::kErrlog,
    mail::kAttachComp,
    mail::kFromaddress,
    mail::kToaddress,
    mail::kSubject,
    mail::kSmtpServer,
    mail::kSmtpPort,
    mail::kSmtpSsl,
    mail::kSmtpLogin,
    mail::kSmtpLoginname,
    mail::kSmtpLoginpass,
    panestyle::kLogBackColor,
    panestyle::kLogFontColor,
    panestyle::kLogFontSize,
    panestyle::kLogFontName,
    panestyle::kLogFontStyle,
    panestyle::kLstBackColor,
    panestyle::kLstFontColor,
    panestyle::kLstFontSize,
    panestyle::kLstFontName,
    panestyle::kLstFontStyle,
    view::kProgress,
    view::kToolBar,
    view::kToolBarCap,
    view::kToolBarGra,
    view::kStatusBar,
    view::kFreeDisk,
    usertools::kBlRecycle,
    usertools::kBlRecycleLog,
    usertools::kBlRecycleDlg,
    usertools::kRecycleLogName,
    usertools::kGetClip,
    usertools::kGetCliplog,
    usertools::kGetEdtCliplog,
    layout::kMainHeight,
    layout::kMainLeft,
    layout::kMainTop,
    layout::kMainWidth,
    layout::kColumn0,
    layout::kColumn1,
    layout::kColumn2,
    layout::kColumn3,
    layout::kColumn4,
    layout::kColumn5,
    layout::kColumn6,
    layout::kColumn7,
    layout::kColumn8,
    layout::kColumn9,
    layout::kColumn10,
    layout::kColumn11,
    layout::kColumn12,
    layout::kColumn13,
    layout::kColumn14,
    layout::kViewmode,
    layout::kMainTab,
    layout::kMTBar1Top,
    layout::kMTBar1Left,
    layout::kSedToolHeight,
    layout::kSedToolWidth,
    layout::kSedToolTop,
    layout::kSedToolLeft,
    layout::kColumn20,
    layout::kColumn21,
    layout::kColumn22,
    layout::kColumn23,
    layout::kColumn24,
    layout::kColumn25,
    layout::kDelTop,
    layout::kDelLeft,
    layout::kDelTBar1Top,
    layout::kDelTBar1Left,
    layout::kClipTop,
    layout::kClipLeft,
    history::kLevel1,
    history::kLevel2,
    history::kLevel3,
    history::kLevel4,
    history::kLevel5,
    history::kDeskTop,
    history::kSendTo,
    history::kStartUp,
    optiontool::kColumn0,
    optiontool::kColumn1,
    optiontool::kColumn2,
    optiontool::kColumn3,
    optiontool::kSqlToolTop,
    optiontool::kSqlToolHeight,
    optiontool::kSqlToolLeft,
    optiontool::kSqlToolWidth,
    optiontool::kUserName,
    optiontool::kUserPass,
    optiontool::kUserIsql,
    optiontool::kUserKokyuku,
    optiontool::kAccTime,
    optiontool::kRegH,
    optiontool::kRegM,
    optiontool::kEDays,
    optiontool::kWeek,
    optiontool::kMon,
    optiontool::kTue,
    optiontool::kWed,
    optiontool::kThu,
    optiontool::kFri,
    optiontool::kSat,
    optiontool::kSun,
    optiontool::kTray,
    cipher::kKeyText,
    cipher::kKeyNumber1,
    cipher::kKeyNumber2,
};

}  // namespace

// The span covers the whole static table, so it stays valid for the life of the program.
std::span<const SettingDef> ProgramSettings() {
    return kTable;
}

// A linear search through the table. Both the key and the name must match without regard to case.
// With no match the result is nullptr.
const SettingDef* FindSetting(std::string_view key, std::string_view name) {
    for (const SettingDef& def : kTable) {
        if (EqualsNoCase(def.key, key) && EqualsNoCase(def.name, name)) return &def;
    }
    return nullptr;
}

// A pair that is not in the table counts as not protected.
bool IsProtectedSetting(std::string_view key, std::string_view name) {
    const SettingDef* def = FindSetting(key, name);
    return def != nullptr && def->isProtected;
}

// Boolean and DirectInteger defaults come from `number`; every other type comes from `text`.
std::string DefaultText(const SettingDef& def, std::string_view programFolder) {
    switch (def.type) {
        case SettingType::Boolean:
            // Any number other than zero gives "1"; zero gives "0".
            return def.number != 0 ? "1" : "0";
        case SettingType::DirectInteger:
            // For example, a DirectInteger default of 100 gives "100".
            return std::to_string(def.number);
        default:
            break;
    }
    // A setting marked InProgramFolder gets the program folder in front of its text. So `logdir`,
    // whose text is empty, defaults to the program folder itself.
    std::string text = def.inProgramFolder ? std::string(programFolder) : std::string();
    text += def.text;
    return text;
}

}  // namespace hx::common
