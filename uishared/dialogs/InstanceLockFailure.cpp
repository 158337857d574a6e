/*
 * Reports a single-instance lock that could not be taken. The lock folder and the errno text go to
 * standard error as an English line and into a Japanese warning box.
 */
#include "uishared/dialogs/InstanceLockFailure.h"

#include <cstdio>

#include "platform/ErrorText.h"
#include "platform/SingleInstanceLock.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::uishared {

QString UnsafeInstanceLockText(int error) {
    return QStringLiteral(
               "二重起動を防ぐロックを安全に取得できないため、起動を中止しました。\n"
               "ロックのフォルダー: %1\n理由: %2\n"
               "フォルダーがこのユーザーのもので、他のユーザーが書き込めないことを確認してください"
               "。")
        .arg(PathText(platform::InstanceLockFolderPath()),
             QString::fromStdString(platform::ErrorText(error)));
}

void ReportUnsafeInstanceLock(DialogService& dialogs, const char* program, int error) {
    // Written before the box, so the reason is on standard error even when no box can be shown.
    std::fprintf(stderr, "%s: single-instance lock in %s: %s; not started\n", program,
                 platform::InstanceLockFolderPath().c_str(), platform::ErrorText(error).c_str());
    // The box has no owner window.
    dialogs.Message(nullptr, UnsafeInstanceLockText(error), BoxIcon::Warning);
}

}  // namespace hx::uishared
