#include "mainwin/commands/ConfirmDeletion.h"

#include "mainwin/TFrmMain.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

bool ConfirmDeletion(TFrmMain& window, const QString& question) {
    window.WarnBeep();
    uishared::BoxRequest request;
    request.owner = &window;
    request.text = question;
    request.icon = uishared::BoxIcon::Question;
    request.buttons = {uishared::BoxButton::Yes, uishared::BoxButton::No};
    request.defaultButton = uishared::BoxButton::Yes;
    request.unattendedAnswer = uishared::BoxButton::No;
    return window.Services().dialogs.ShowBox(request) == uishared::BoxButton::Yes;
}

}  // namespace hx::mainwin::commands
